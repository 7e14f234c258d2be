// Saving the current report to a ".SAV" file and loading one back.
#pragma once

#include <string>

#include "state/state.h"

void SaveReport();
void LoadReport();

// The default save name for a source: its prefix (CAMP, RDFL, MANM) and one more than the
// highest number among the saved files of that prefix in WorkPath, four digits, ".SAV". Past
// 9999 the lowest number that no file of the prefix holds; empty when all are held (or the
// source has no prefix).
std::string DefaultSaveName(Source source);
// Checks a typed save name; on success `fileName` is the name to create (".SAV" appended to a
// bare name, the name upper-cased). A name that could leave the program's directory, or a DOS
// device name (CON, NUL, LPT1, ...), is refused like any bad name.
bool AcceptSaveName(const std::string& typed, std::string& fileName);
