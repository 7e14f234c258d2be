// Stand-in until the reference tables land.
#include "reference/reference.h"
#include "ui/not_built.h"

void ShowReferenceTable(int) { ShowNotBuilt(); }
