// Stand-ins until backup and restore land.
#include "files/backup.h"
#include "ui/not_built.h"

void BackupGameFiles() { ShowNotBuilt(); }
void RestoreGameFiles() { ShowNotBuilt(); }
