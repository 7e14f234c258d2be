// Stand-ins until the report commands land.
#include "reports/print.h"
#include "reports/save_load.h"
#include "reports/work_file.h"
#include "ui/not_built.h"

void SaveReport() { ShowNotBuilt(); }
void LoadReport() { ShowNotBuilt(); }
