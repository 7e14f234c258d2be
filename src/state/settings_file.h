// The settings file TANKPLOT.CFG: seven CR LF lines in the current directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads TANKPLOT.CFG from the current directory; a missing, empty or short file gives the
// defaults for what it lacks.
void ReadSettings();
// The seven lines as WriteSettings writes them.
std::vector<std::string> SettingsFileLines();
inline const char* const kConfigName = "TANKPLOT.CFG";
// Writes TANKPLOT.CFG (seven CR LF lines); a file that holds those bytes already is left as it
// is. False when it cannot be written, with the errno in
// `error` when one is given.
bool WriteSettings(int* error = nullptr);
// The factor a text gives: its numeric value rounded to the nearest integer, halves to even.
int16_t FactorFromText(const std::string& text);
