// The settings file TANKPLOT.CFG and the efficiency dialog.
#pragma once

#include <string>
#include <vector>

// Reads TANKPLOT.CFG from the current directory; a missing, empty or short file gives the
// defaults for what it lacks.
void ReadSettings();
// The seven lines as WriteSettings writes them.
std::vector<std::string> SettingsFileLines();
// Writes TANKPLOT.CFG (seven CR LF lines); false when it cannot be written.
bool WriteSettings();
// Model, Efficiency...: asks until a factor of 1 to 10 is given.
void AskEfficiencyFactor();
