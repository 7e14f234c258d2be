// The six fuel bands' colours measured: apart for every eye, by day and at night. Distances
// are CIE76 colour differences (ΔE*ab in CIELAB, D65) of the sRGB fills, as seen with normal
// colour vision, in greyscale (the lightness L* alone) and through the colour-blindness
// simulations of Machado, Oliveira and Fernandes (2009) at full severity. ΔE 10 is well beyond
// a just-noticeable difference (about 2.3): a plainly visible step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "briefing/draw.h"

namespace {

using briefing::Band;
using briefing::Rgb;
using briefing::Theme;
using Matrix = std::array<std::array<double, 3>, 3>;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Encoded(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

std::array<double, 3> Lab(Rgb c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Rgb Seen(Rgb c, const Matrix& m) {
    const double l[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double o[3];
    for (int i = 0; i < 3; ++i) o[i] = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
    return {Encoded(o[0]), Encoded(o[1]), Encoded(o[2])};
}

double DeltaE(Rgb a, Rgb b) {
    const auto p = Lab(a), q = Lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

const Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

const Band kBands[] = {Band::Plenty, Band::Enough, Band::EnoughUnlessNeglected, Band::QuiteClose, Band::DangerouslyClose,
                       Band::NotEnough};

}  // namespace

TEST(BandColours, EveryPairApartForEveryEye) {
    const struct {
        const char* name;
        const Matrix* m;
    } eyes[] = {{"normal", &kIdentity}, {"protanopia", &kProtanopia}, {"deuteranopia", &kDeuteranopia},
                {"tritanopia", &kTritanopia}};
    for (Theme t : {Theme::Day, Theme::Night}) {
        const char* theme = t == Theme::Day ? "day" : "night";
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
                const Rgb ca = briefing::BandColour(kBands[a], t), cb = briefing::BandColour(kBands[b], t);
                for (const auto& eye : eyes)
                    EXPECT_GE(DeltaE(Seen(ca, *eye.m), Seen(cb, *eye.m)), 10.0)
                        << theme << " " << eye.name << ": " << briefing::BandWord(kBands[a]) << " / " << briefing::BandWord(kBands[b]);
                EXPECT_GE(std::abs(Lab(ca)[0] - Lab(cb)[0]), 10.0)
                    << theme << " greyscale: " << briefing::BandWord(kBands[a]) << " / " << briefing::BandWord(kBands[b]);
            }
        // The bands keep their order in lightness: darker towards not enough by day, lighter
        // towards it on the dark night paper.
        for (int b = 1; b < 6; ++b) {
            const double before = Lab(briefing::BandColour(kBands[b - 1], t))[0], here = Lab(briefing::BandColour(kBands[b], t))[0];
            if (t == Theme::Day) EXPECT_LT(here, before) << theme << " " << b;
            else EXPECT_GT(here, before) << theme << " " << b;
        }
    }
}

// At night the paper is dark and the ink light, hues kept; the band fills are drawn as the
// night palette gives them, each with an ink that stands out on it.
TEST(BandColours, NightTheme) {
    briefing::SetTheme(Theme::Night);
    EXPECT_LT(Lab(briefing::Shown({1, 1, 1}))[0], 10);
    EXPECT_GT(Lab(briefing::Shown({0.1, 0.1, 0.12}))[0], 85);
    const Rgb red = briefing::Shown({0.8, 0.1, 0.1});
    EXPECT_GT(red.r, red.g);
    for (Band b : kBands) {
        const Rgb fill = briefing::Shown(briefing::BandFill(b)), ink = briefing::Shown(briefing::BandInk(b));
        EXPECT_LT(DeltaE(fill, briefing::BandColour(b, Theme::Night)), 0.5) << briefing::BandWord(b);
        EXPECT_GE(std::abs(Lab(fill)[0] - Lab(ink)[0]), 45) << briefing::BandWord(b);
    }
    briefing::SetTheme(Theme::Day);
    for (Band b : kBands)
        EXPECT_GE(std::abs(Lab(briefing::BandFill(b))[0] - Lab(briefing::BandInk(b))[0]), 45) << briefing::BandWord(b);
}
