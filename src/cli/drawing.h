// The briefing module, loaded from beside the program only when a PDF or PNG is asked for.
#pragma once

#include <string>

#include "briefing/module.h"

struct Drawing {
    TpBriefingDrawFn draw = nullptr;
    TpBriefingMissingFontsFn missingFonts = nullptr;
};
// False with what is missing in `why`.
bool LoadDrawing(Drawing& drawing, std::string& why);
