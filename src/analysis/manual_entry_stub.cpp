// Stand-in until the calculator lands.
#include "analysis/manual_entry.h"
#include "ui/not_built.h"

void RunManualEntry() { ShowNotBuilt(); }
