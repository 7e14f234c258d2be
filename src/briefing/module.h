// The briefing as a module that tankplot-report loads at run time, only for --pdf and --png:
// the reports themselves never load the drawing libraries. A plain C interface, so that the
// module and the program share no C++ runtime.
#pragma once

#include <stddef.h>

#define TP_BRIEFING_MODULE "tankplot-briefing.so"

extern "C" {

// Receives the drawn bytes, in pieces.
typedef void (*TpBriefingWrite)(void* closure, const char* bytes, size_t length);

enum { kTpBriefingPdf = 0, kTpBriefingPng = 1, kTpBriefingSvg = 2 };
enum { kTpBriefingA4 = 0, kTpBriefingLetter = 1, kTpBriefingA5 = 2, kTpBriefingHalfLetter = 3 };
// The card image's size: A4's width at 150 dots per inch (1240 pixels, as tall as the card, at
// least 1754), or a 7-inch tablet's screen, 800 x 1280 upright or 1280 x 800 on its side (as
// tall as the card needs at that width, when it is taller).
enum { kTpBriefingSizeA4 = 0, kTpBriefingSizeTablet = 1, kTpBriefingSizeTabletLandscape = 2 };
enum { kTpBriefingDay = 0, kTpBriefingNight = 1 };

// What to draw.
//   format:    kTpBriefingPdf: every mission's pages; kTpBriefingPng or kTpBriefingSvg: the
//              knee board card of the first mission's flight number `flight`.
//   paper:     the PDF's page size (kTpBriefingA4 ...).
//   size:      the card image's size (kTpBriefingSizeA4 ...); PNG and SVG only.
//   theme:     kTpBriefingDay, or kTpBriefingNight (dark paper, light text, the night bands).
//   flight:    PNG and SVG: the flight number; it must be a flight with F-16s.
//   cardsOnly: PDF: only the knee board cards, one per flight with F-16s.
typedef struct TpBriefingOptions {
    int format;
    int paper;
    int size;
    int theme;
    int flight;
    int cardsOnly;
} TpBriefingOptions;

// missions: a JSON array of the missions' briefing data (fields as module.cpp reads them, as
// tankplot-report writes them). The drawn bytes go to write, in pieces, in one call or several;
// collect them in memory or write them to a file as they come. 0 on success; otherwise nothing
// was passed to write and error holds a message (cut to errorSize). Safe to call again for
// another card, one call at a time.
int TpBriefingDraw(const char* missions, size_t length, const TpBriefingOptions* options, TpBriefingWrite write,
                   void* closure, char* error, size_t errorSize);
typedef int (*TpBriefingDrawFn)(const char*, size_t, const TpBriefingOptions*, TpBriefingWrite, void*, char*, size_t);

// The same as TpBriefingDraw with the A4 card size, the day theme and every page.
int TpBriefingRender(const char* missions, size_t length, int format, int paper, int flight, TpBriefingWrite write,
                     void* closure, char* error, size_t errorSize);
typedef int (*TpBriefingRenderFn)(const char*, size_t, int, int, int, TpBriefingWrite, void*, char*, size_t);

// report: a JSON object {"file", "report": {"title", "fuelFigures", "blocks": [{"lines",
// "withNext"}]}}, a report's text alone (a saved report). Its pages as the briefing's report pages, as a PDF passed to write.
// 0 on success; otherwise a message in error.
int TpBriefingRenderReport(const char* report, size_t length, int paper, TpBriefingWrite write, void* closure,
                           char* error, size_t errorSize);
typedef int (*TpBriefingRenderReportFn)(const char*, size_t, int, TpBriefingWrite, void*, char*, size_t);

// 0 when the fonts the pages need are found; otherwise 1 and, in missing, a one-line message
// naming the missing ones and where they are looked for.
int TpBriefingMissingFonts(char* missing, size_t size);
typedef int (*TpBriefingMissingFontsFn)(char*, size_t);
}
