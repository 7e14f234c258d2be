/*
 * Holds the single Shell and Settings objects; a reset assigns a freshly constructed value.
 */
#include "shell/state.h"

#include "platform/dos.h"

ShellState Shell;
SettingsState Settings;

void ResetShellState() { Shell = ShellState{}; }
void ResetSettings() { Settings = SettingsState{}; }

bool FileExists(const std::string& name) { return dos::FileExists(name); }
