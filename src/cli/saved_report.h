// A report saved by the program (FILE.SAV) as tankplot-report draws it: its text alone.
#pragma once

#include <string>
#include <vector>

// A name ending in .SAV, in any letter case: a saved report whatever its size.
bool IsSavedReportName(const std::string& path);
// The lines a saved report's PDF shows (CP437) and its pages' title: a report's own lines, or
// for saved manual data (line 1 without "Mission") the calculator's report of its fields.
// False with why for a file that the program would not load either.
bool SavedReportLines(const std::string& path, std::vector<std::string>& lines, std::string& title, std::string& why);
