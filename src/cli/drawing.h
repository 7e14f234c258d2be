// The briefing module, loaded from beside the program only when a PDF or PNG is asked for.
#pragma once

#include <string>

#include "briefing/module.h"

struct Drawing {
    TpBriefingRenderFn render = nullptr;
    TpBriefingMissingFontsFn missingFonts = nullptr;
    TpBriefingRenderReportFn renderReport = nullptr;  // a saved report's pages
};
// False with what is missing in `why`.
bool LoadDrawing(Drawing& drawing, std::string& why);
