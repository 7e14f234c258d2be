// Placeholder until the menu table lands.
#include "shell/state.h"

void ApplyMenuEnabling() {}
void UpdateSelectionMarks() {}
void UpdateSelectionHelp() {}
void SwitchReportForward() {}
void SwitchReportBack() {}
