// The briefing as a module that tankplot-report loads at run time, only for --pdf and --png:
// the reports themselves never load the drawing libraries. A plain C interface, so that the
// module and the program share no C++ runtime.
#pragma once

#include <stddef.h>

#define TP_BRIEFING_MODULE "tankplot-briefing.so"

extern "C" {

// Receives the drawn bytes, in pieces.
typedef void (*TpBriefingWrite)(void* closure, const char* bytes, size_t length);

enum { kTpBriefingPdf = 0, kTpBriefingPng = 1 };
enum { kTpBriefingA4 = 0, kTpBriefingLetter = 1 };

// missions: a JSON array of the missions' briefing data (fields as module.cpp reads
// them). A PDF of every mission, or the PNG of the knee board card of the first one's flight
// number `flight`, is passed to write. 0 on success; otherwise a message in error.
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
