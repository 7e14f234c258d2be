// Where the pages' fonts come from: the system's fontconfig on Linux, the font files shipped
// beside the program on Windows (font_map_win32.cpp).
#pragma once

#include <pango/pango.h>

#include <string>

namespace briefing {

// A new font map for the pages' text, which holds DejaVu Sans and DejaVu Sans Mono.
PangoFontMap* NewFontMap();
// Empty when the fonts the pages need are found; otherwise a one-line message naming what is
// missing and where it is looked for.
std::string MissingFonts();

}  // namespace briefing
