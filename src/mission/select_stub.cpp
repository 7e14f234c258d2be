// Stand-ins until the selection screens land; the menu shows a notice instead of nothing.
#include "mission/select.h"
#include "ui/not_built.h"

void RunCampaignSelection() { ShowNotBuilt(); }
void RunCampaignAnalysis() { ShowNotBuilt(); }
void RunRedFlagSelection() { ShowNotBuilt(); }
void RunRedFlagAnalysis() { ShowNotBuilt(); }
