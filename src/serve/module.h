// The live card server as a module that tankplot-report loads at run time, only for --serve:
// a plain report never loads the HTTP library (nor the TLS stack it is built with). A plain C
// interface, so that the module and the program share no C++ runtime. The module knows
// nothing of missions: the program lists them, draws them and watches their files through
// the host's functions, which the module calls one at a time.
#pragma once

#include <stddef.h>

#define TP_SERVE_MODULE "tankplot-serve.so"

extern "C" {

typedef void (*TpServeWrite)(void* closure, const char* bytes, size_t length);

enum { kTpServePortrait = 0, kTpServeLandscape = 1 };
enum { kTpServeDay = 0, kTpServeNight = 1 };
enum { kTpServePng = 0, kTpServeSvg = 1 };

struct TpServeCardLook {
    int size;    // kTpServePortrait or kTpServeLandscape
    int theme;   // kTpServeDay or kTpServeNight
    int format;  // kTpServePng or kTpServeSvg
    int model;   // the flight model's code; 0: TANKPLOT.CFG's
    int factor;  // the efficiency factor; 0: TANKPLOT.CFG's
};

struct TpServeHost {
    void* closure;
    // The directory's mission files as listed now, one name a line: the only names a request
    // may give.
    void (*missions)(void* closure, TpServeWrite write, void* to);
    // The page's data, a JSON object, for a listed mission (empty: the one the player works on).
    void (*state)(void* closure, const char* mission, const struct TpServeCardLook* look, TpServeWrite write,
                  void* to);
    // One flight's card of a listed mission; the content type (a static text), or nullptr when
    // there is none to show.
    const char* (*card)(void* closure, const char* mission, int flight, const struct TpServeCardLook* look,
                        TpServeWrite write, void* to);
    // One look at the files; the count of the settled changes seen so far.
    unsigned long (*look)(void* closure);
    // Waits up to ms milliseconds for the signal that ends the server: -1 when none came,
    // otherwise the exit status it asks for.
    int (*wait)(void* closure, int ms);
};

struct TpServeConfig {
    int listenSocket;        // bound and listening; the module closes it
    const char* url;         // the address to open, the token in it
    const char* token;       // empty: no token asked for (loopback only)
    int showQrCode;          // print the address as a QR code too
    int maxConnections;      // at once
    int timeoutSeconds;      // an idle or slow client is dropped after this
    size_t maxRequestBytes;  // request line and headers
    int lookIntervalMs;      // how often the files are looked at
};

// Serves until the host's wait tells of the end; its exit status, or 1 with a message in error.
int TpServeRun(const struct TpServeConfig* config, const struct TpServeHost* host, char* error, size_t errorSize);
typedef int (*TpServeRunFn)(const struct TpServeConfig*, const struct TpServeHost*, char*, size_t);
}
