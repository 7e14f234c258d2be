// A ".SAV" file as any bytes, loaded through File, Load Saved Report File... headlessly.
#include <cstdint>
#include <string>

#include "state/manual_fields.h"
#include "fuzz_common.h"
#include "platform/dos.h"
#include "reports/save_load.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkDir();
    fuzz::Put("A.SAV", std::string(reinterpret_cast<const char*>(data), size));
    ResetShellState();
    ResetSettings();
    ResetReportStore();
    ResetManualFields();
    ui::StartHeadless();
    ui::ResetToolkit();
    Shell.WorkPath = ui::CURDIR();
    // Enter picks the file; the keys after it answer whatever box or viewer follows.
    ui::QueueKeys({13, 13, 27, 13, 27});
    try {
        LoadReport();
    } catch (const ui::KeysExhausted&) {
    } catch (const ui::ProgramEnded&) {
    }
    return 0;
}
