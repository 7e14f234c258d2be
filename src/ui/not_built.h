// A notice for commands whose subsystem is not in this build yet.
#pragma once
#include <string>
#include "ui/toolkit.h"

inline void ShowNotBuilt() {
    std::string answer;
    ui::GETANS("This command is not available in this build.  Hit any Key.", "", answer, 9, 100, 176, 11);
}
