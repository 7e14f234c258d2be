/*
 * Puts program state back by calling each subsystem's own reset in turn; a module that gains
 * lasting state must add its reset here, or one run would leak into the next.
 */
#include "shell/reset_all.h"

#include "files/backup.h"
#include "files/file_utils.h"
#include "menu/menu.h"
#include "mission/mission.h"
#include "platform/batch.h"
#include "platform/dos.h"
#include "reports/work_file.h"
#include "state/manual_fields.h"
#include "state/state.h"
#include "ui/screen.h"

void ResetAll() {
    ResetShellState();
    ResetSettings();
    ResetManualFields();
    ResetMenus();
    ResetMission();
    ResetReportStore();
    ResetFileUtils();
    ResetBackup();
    ui::ResetToolkit();
    dos::ResetDos();
    batch::ResetBatch();
}
