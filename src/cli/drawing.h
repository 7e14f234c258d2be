// The briefing module, loaded from beside the program only when a PDF or PNG is asked for.
#pragma once

#include <string>

#include "briefing/module.h"

struct Drawing {
    TpBriefingDrawFn draw = nullptr;
    TpBriefingMissingFontsFn missingFonts = nullptr;
    TpBriefingRenderReportFn renderReport = nullptr;  // a saved report's pages
};
// False with what is missing in `why`.
bool LoadDrawing(Drawing& drawing, std::string& why);

// The path of a module of this program (beside it in the build tree, in lib/tankplot when
// installed; on Windows beside it only); empty when there is none. dir: the program's own
// directory. These three are module_place.cpp's and its Windows twin's.
std::string FindModule(const char* name, std::string& dir);
// The briefing module's file name, and what to say when it is not where FindModule looks.
const char* BriefingModuleName();
std::string MissingBriefingModule(const std::string& dir);
