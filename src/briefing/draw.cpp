#include "briefing/draw.h"

#include <algorithm>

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
// once is kept, up to a bound, so that it is shaped once. At the bound the older half goes:
// the texts laid out since the last turn stay, and those of the older half still in use come
// back from it unshaped.
struct Fonts {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
    PangoFontDescription* faces[4] = {};
    std::unordered_map<std::string, PangoLayout*> laidOut;  // by face, wrap width and text
    std::unordered_map<std::string, PangoLayout*> older;    // laid out before the last turn
};
constexpr size_t kLaidOutBound = 4096;
constexpr double kBaseSize = 10;
Fonts fonts;

void Forget(std::unordered_map<std::string, PangoLayout*>& layouts) {
    for (auto& [key, layout] : layouts) g_object_unref(layout);
    layouts.clear();
}

void ForgetLayouts() {
    Forget(fonts.laidOut);
    Forget(fonts.older);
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
    if (fonts.laidOut.size() >= kLaidOutBound / 2) {
        Forget(fonts.older);
        fonts.older.swap(fonts.laidOut);
    }
    if (auto old = fonts.older.find(key); old != fonts.older.end()) {
        PangoLayout* layout = old->second;
        fonts.older.erase(old);
        fonts.laidOut.emplace(std::move(key), layout);
        return layout;
    }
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

namespace {

Theme theme = Theme::Day;

// Lightness turned over, hue and saturation kept (HSL): white paper becomes black, dark ink
// light, and a colour keeps its hue. Applied twice it gives the colour back.
Rgb Turned(Rgb c) {
    const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const double l = (hi + lo) / 2, nl = 1 - l;
    if (hi - lo < 1e-12) return {nl, nl, nl};
    const double s = l > 0.5 ? (hi - lo) / (2 - hi - lo) : (hi - lo) / (hi + lo);
    double h = hi == c.r ? (c.g - c.b) / (hi - lo) + (c.g < c.b ? 6 : 0) : hi == c.g ? (c.b - c.r) / (hi - lo) + 2
                                                                               : (c.r - c.g) / (hi - lo) + 4;
    h /= 6;
    const double q = nl < 0.5 ? nl * (1 + s) : nl + s - nl * s, p = 2 * nl - q;
    auto channel = [&](double t) {
        if (t < 0) t += 1;
        if (t > 1) t -= 1;
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    return {channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3)};
}

}  // namespace

void SetTheme(Theme t) { theme = t; }
Theme CurrentTheme() { return theme; }
Rgb Shown(Rgb c) { return theme == Theme::Night ? Turned(c) : c; }

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    const Rgb s = Shown(c);
    cairo_set_source_rgba(cr, s.r, s.g, s.b, alpha);
}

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

// CIELAB lightness 92, 78, 64, 50, 37 and 24 by day (grey levels 214, 179, 151, 116, 80 and 41
// of 255 on a greyscale printer), 26 up to 91 at night, hues from green to red: apart in colour,
// in grey and for each kind of colour blindness.
Rgb BandColour(Band b, Theme t) {
    static const Rgb kDay[] = {{0.572, 0.999, 0.695}, {0.553, 0.825, 0.463}, {0.742, 0.587, 0.202},
                               {0.717, 0.373, 0.162}, {0.620, 0.188, 0.152}, {0.466, 0.012, 0.136}};
    static const Rgb kNight[] = {{0.002, 0.282, 0.131}, {0.197, 0.407, 0.142}, {0.593, 0.470, 0.170},
                                 {0.839, 0.553, 0.348}, {0.999, 0.677, 0.594}, {0.998, 0.869, 0.870}};
    const int i = std::clamp(static_cast<int>(b), 0, 5);
    return t == Theme::Night ? kNight[i] : kDay[i];
}

// The fills and inks are given as drawn: at night through Turned once more, so that SetColour's
// turn brings back the night colour itself.
Rgb BandFill(Band b) { return Shown(BandColour(b, theme)); }

Rgb BandInk(Band b) {
    const bool darkFill = theme == Theme::Night ? b <= Band::Enough : b >= Band::QuiteClose;
    const Rgb ink = darkFill ? Rgb{1, 1, 1} : Rgb{0.08, 0.08, 0.10};
    return Shown(ink);
}

char BandLetter(Band b) {
    static const char kLetters[] = {'P', 'E', 'G', 'Q', 'D', 'N'};
    return kLetters[std::clamp(static_cast<int>(b), 0, 5)];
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

std::string MinSec(int64_t seconds) {
    char buf[32];
    const char* sign = seconds < 0 ? "-" : "";
    if (seconds < 0) seconds = -seconds;
    std::snprintf(buf, sizeof buf, "%s%lld:%02lld", sign, static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace briefing
