// The printer as BASIC's LPRINT drives it: 80 columns, CR LF line ends, the print position
// tracked so that TAB can end a line and long output runs on to the next line.
#pragma once

#include <string>
#include <string_view>

struct PrinterStream {
    std::string bytes;
    int column = 0;  // characters on the current printed line
};

inline void PrinterEndLine(PrinterStream& p) {
    p.bytes += "\r\n";
    p.column = 0;
}

inline void PrinterPut(PrinterStream& p, std::string_view s) {
    for (char c : s) {
        if (p.column >= 80) PrinterEndLine(p);
        p.bytes += c;
        ++p.column;
    }
}

// TAB(n): ends the line first when the position is already past column n.
inline void PrinterTab(PrinterStream& p, int n) {
    if (p.column > n - 1) PrinterEndLine(p);
    while (p.column < n - 1) PrinterPut(p, " ");
}

inline void PrinterLine(PrinterStream& p, std::string_view s) {
    PrinterPut(p, s);
    PrinterEndLine(p);
}

inline void PrinterFormFeed(PrinterStream& p) { PrinterLine(p, "\f"); }
