#include "briefing/font_map.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace briefing {

PangoFontMap* NewFontMap() { return pango_cairo_font_map_new(); }

std::string MissingFonts() {
    std::string missing;
    if (!FcInit()) return "fontconfig cannot be set up";
    // Listing the fonts of one family is a filter of the font set; a match would rank them all.
    for (const char* family : {"DejaVu Sans Mono", "DejaVu Sans"}) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
        if (!fonts || fonts->nfont == 0) missing += std::string(missing.empty() ? "" : ", ") + family;
        if (fonts) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    if (missing.empty()) return "";
    return "the briefing needs the fonts DejaVu Sans Mono and DejaVu Sans (Debian package fonts-dejavu-core); "
           "not found: " + missing;
}

}  // namespace briefing
