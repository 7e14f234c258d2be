#include "briefing/draw.h"

#include <pango/pangocairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "briefing/font_map.h"

namespace briefing {

namespace {

// The pages' fonts: their own font map, one context for every text, and one description of
// each face at a base size; a text of another size is the base layout drawn scaled, so that a
// few fonts serve every size (metrics are unhinted, hence linear in the size). Texts recur
// (labels, keys, column heads, the same figures measured and then drawn): each text laid out
// once is kept, up to a bound, so that it is shaped once.
struct Fonts {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
    PangoFontDescription* faces[4] = {};
    std::unordered_map<std::string, PangoLayout*> laidOut;  // by face, wrap width and text
};
constexpr size_t kLaidOutBound = 4096;
constexpr double kBaseSize = 10;
Fonts fonts;

void ForgetLayouts() {
    for (auto& [key, layout] : fonts.laidOut) g_object_unref(layout);
    fonts.laidOut.clear();
}

PangoLayout* Layout(const std::string& utf8, Face face, double size, double wrap) {
    if (!fonts.map) {
        fonts.map = NewFontMap();
        fonts.context = pango_font_map_create_context(fonts.map);
        // One point is one user unit, on the page and on the image alike; metrics unhinted so
        // that a layout measures the same at every scale.
        pango_cairo_context_set_resolution(fonts.context, 72.0);
        // Glyphs at their exact advances: rounded to whole points, a line of 80 columns at
        // 10.9 points would come out 35 points wider than it measures at 10.
        pango_context_set_round_glyph_positions(fonts.context, FALSE);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(fonts.context, options);
        cairo_font_options_destroy(options);
        for (Face f : {Face::Sans, Face::SansBold, Face::Mono, Face::MonoBold}) {
            PangoFontDescription* font = pango_font_description_new();
            const bool mono = f == Face::Mono || f == Face::MonoBold;
            pango_font_description_set_family(font, mono ? "DejaVu Sans Mono" : "DejaVu Sans");
            const bool bold = f == Face::SansBold || f == Face::MonoBold;
            pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_font_description_set_size(font, static_cast<gint>(kBaseSize * PANGO_SCALE));
            fonts.faces[static_cast<int>(f)] = font;
        }
    }
    const int width = wrap > 0 ? static_cast<int>(wrap * kBaseSize / size * PANGO_SCALE) : -1;
    std::string key(1, static_cast<char>('0' + static_cast<int>(face)));
    key += std::to_string(width) + ":" + utf8;
    auto found = fonts.laidOut.find(key);
    if (found != fonts.laidOut.end()) return found->second;
    if (fonts.laidOut.size() >= kLaidOutBound) ForgetLayouts();
    PangoLayout* layout = pango_layout_new(fonts.context);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_font_description(layout, fonts.faces[static_cast<int>(face)]);
    pango_layout_set_width(layout, width);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    fonts.laidOut.emplace(std::move(key), layout);
    return layout;
}

Extent SizeOf(PangoLayout* layout, double size) {
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    const double k = size / kBaseSize / PANGO_SCALE;
    return {w * k, h * k};
}

}  // namespace

Extent MeasureText(cairo_t*, const std::string& utf8, Face face, double size, double wrap) {
    return SizeOf(Layout(utf8, face, size, wrap), size);
}

Extent DrawText(cairo_t* cr, const std::string& utf8, Face face, double size, double x, double y,
                Align align, double wrap) {
    PangoLayout* layout = Layout(utf8, face, size, wrap);
    Extent e = SizeOf(layout, size);
    if (align == Align::Center) x -= e.width / 2;
    if (align == Align::Right) x -= e.width;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / kBaseSize, size / kBaseSize);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    cairo_new_path(cr);  // no current point left for the next shape to join
    return e;
}

void ReleaseFonts() {
    // Only our reference: pango's fontconfig thread may still hold the map and its fonts after
    // the last layout, so cairo's and fontconfig's caches are left for the process to end with.
    ForgetLayouts();
    if (fonts.context) g_object_unref(fonts.context);
    for (PangoFontDescription*& f : fonts.faces) {
        if (f) pango_font_description_free(f);
        f = nullptr;
    }
    if (fonts.map) g_object_unref(fonts.map);
    fonts = Fonts{};
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha) {
    SetColour(cr, c, alpha);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void StrokeRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double lineWidth) {
    SetColour(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
}

void Line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double lineWidth) {
    SetColour(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

Rgb BandFill(Band b) {
    switch (b) {
        case Band::Plenty: return {0.72, 0.92, 0.72};
        case Band::Enough: return {0.55, 0.82, 0.50};
        case Band::EnoughUnlessNeglected: return {0.80, 0.58, 0.10};
        case Band::QuiteClose: return {0.88, 0.36, 0.06};
        case Band::DangerouslyClose: return {0.78, 0.13, 0.10};
        case Band::NotEnough: break;
    }
    return {0.45, 0.04, 0.07};
}

Rgb BandInk(Band b) {
    if (b == Band::DangerouslyClose || b == Band::NotEnough) return {1, 1, 1};
    return {0.10, 0.10, 0.12};
}

const char* BandWord(Band b) {
    switch (b) {
        case Band::Plenty: return "plenty";
        case Band::Enough: return "enough";
        case Band::EnoughUnlessNeglected: return "enough unless grossly neglected";
        case Band::QuiteClose: return "quite close";
        case Band::DangerouslyClose: return "dangerously close";
        case Band::NotEnough: break;
    }
    return "not enough";
}

Band BandOfWord(const std::string& word) {
    for (Band b : {Band::Plenty, Band::Enough, Band::EnoughUnlessNeglected, Band::QuiteClose, Band::DangerouslyClose})
        if (word == BandWord(b)) return b;
    return Band::NotEnough;
}

std::string MinSec(int64_t seconds) {
    char buf[32];
    const char* sign = seconds < 0 ? "-" : "";
    if (seconds < 0) seconds = -seconds;
    std::snprintf(buf, sizeof buf, "%s%lld:%02lld", sign, static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace briefing
