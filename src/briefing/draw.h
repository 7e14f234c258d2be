// Small drawing helpers over cairo and pango for the briefing pages. Sizes are in points.
#pragma once

#include <cairo.h>

#include <string>

#include "briefing/briefing.h"

namespace briefing {

enum class Face { Sans, SansBold, Mono, MonoBold };
enum class Align { Left, Center, Right };

struct Extent {
    double width = 0, height = 0;
};

struct Rgb {
    double r, g, b;
};

// The text's size laid out in `face` at `size` points (wrapped at `wrap` when above 0).
Extent MeasureText(cairo_t* cr, const std::string& utf8, Face face, double size, double wrap = 0);
// Draws the text with its top edge at y; x is the left edge, the centre or the right edge by
// `align`. Returns its size.
Extent DrawText(cairo_t* cr, const std::string& utf8, Face face, double size, double x, double y,
                Align align = Align::Left, double wrap = 0);

// Lets go of the pages' font map once every surface of a document is gone.
void ReleaseFonts();

// The theme every colour below is drawn in: by day as given; at night with the lightness turned
// over (dark paper, light ink), hues kept, and the bands in a night palette of their own.
enum class Theme { Day, Night };
void SetTheme(Theme t);
Theme CurrentTheme();
Rgb Shown(Rgb c);  // the colour as the theme draws it

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0);
void StrokeRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double lineWidth);
void Line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double lineWidth);

// The palette of the six fuel bands, the same on every page: fills that stay apart in colour,
// in greyscale and under each kind of colour blindness, an ink that reads on each, and the
// band's own word and letter, written beside the colour so that nothing rests on colour alone.
// BandColour is the colour as it is seen in a theme; BandFill and BandInk go to SetColour.
Rgb BandColour(Band b, Theme t);
Rgb BandFill(Band b);
Rgb BandInk(Band b);
const char* BandWord(Band b);
char BandLetter(Band b);

// Seconds as M:SS.
std::string MinSec(int64_t seconds);

}  // namespace briefing
