// The menu bar's table and help texts, for the shell itself and its tests.
#pragma once

#include <string>
#include <vector>

struct MenuState {
    bool Built = false;                   // SETPULL has been called
    std::vector<std::string> HelpTexts;  // the 29 help texts, in running order
};
extern MenuState Menus;
void ResetMenus();

// The table handed to SETPULL: per menu the title, its help text, the items and "***";
// "ENDPULL" after the last menu.
const std::vector<std::string>& MenuTable();
// Defines the menu bar and loads the help texts.
void BuildMenus();

// Code and name are always set together.
void SetReportKind(int code);   // 1 Summary, 2 Detailed, 3 Timing
void SetFlightModel(int code);  // 1 Moderate, 2 HiFi/Complex, 3 Simplified
