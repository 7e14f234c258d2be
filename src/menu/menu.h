// The menu bar: its table and help texts, the enabling rules and the report-kind switch.
#pragma once

#include <string>
#include <vector>

struct MenuState {
    bool Built = false;                   // SETPULL has been called
    std::vector<std::string> HelpTexts;  // the 29 help texts, in running order
};
extern MenuState Menus;
void ResetMenus();

// Defines the menu bar and loads the help texts.
void BuildMenus();

// Menu operations the subsystems call.
void ApplyMenuEnabling();
void UpdateSelectionMarks();
void UpdateSelectionHelp();
void SwitchReportForward();  // F2 in the viewer
void SwitchReportBack();     // F3 in the viewer
