// Printing a report: headers, pages, and box characters redrawn for plain printers.
#include "analysis/printer_stream.h"
#include "analysis/printouts.h"
#include "platform/text.h"
#include "state/choices.h"

namespace {

const char* const kBanner = "_///Tankplot 2.0\\\\\\_";
const char* const kDottedRule =
    "       . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .";

// The bytes are read as unsigned because box characters lie above 127 and would not equal these
// codes where char is signed. Codes 180, 195 and 197 are not looked for, so they are redrawn only
// in a line that also holds one of the codes listed here.
bool IsBoxLine(const std::string& line) {
    for (unsigned char c : line)
        if (c == 194 || c == 196 || c == 179 || c == 177 || c == 178 || c == 193) return true;
    return false;
}

// Gives one byte for one byte, so the columns of a drawing stay in place: "├──┼" prints as "X--X".
char PlainBoxChar(unsigned char c) {
    switch (c) {
        case 177: case 178: return ']';
        case 179: case 193: case 194: return 'I';
        case 180: case 195: case 197: return 'X';
        case 196: return '-';
        default: return static_cast<char>(c);
    }
}

bool IsPageMark(const std::string& line) { return text::Upper(line.substr(0, 3)) == "'PA"; }

// The box test comes first, so a line holding both kinds of character is redrawn and not replaced
// by the dotted rule.
void PrintReportLine(PrinterStream& p, const std::string& line) {
    if (IsBoxLine(line)) {
        PrinterTab(p, 5);
        std::string plain;
        for (unsigned char c : line) plain += PlainBoxChar(c);
        PrinterPut(p, plain);  // the next move to column 5 ends the line
    } else if (line.find('\xCD') != std::string::npos) {
        PrinterLine(p, kDottedRule);
    } else {
        PrinterTab(p, 5);
        PrinterLine(p, line);
    }
}

void BlankLines(PrinterStream& p, int n) {
    for (int i = 0; i < n; ++i) PrinterEndLine(p);
}

void HeaderLine(PrinterStream& p, const std::string& s) {
    PrinterTab(p, 5);
    PrinterLine(p, s);
}

}  // namespace

std::string BuildReportPrintStream(const std::vector<std::string>& lines, Source source,
                                   const std::string& kindName, const std::string& missionFile,
                                   const dos::DateTime& when) {
    const std::string stamp = "          Date: " + dos::DateMmDdYyyy(when) + "  Time: " +
                              dos::TimeHhMm(when).substr(0, 5);
    PrinterStream p;
    // Four blank lines, two header lines, one blank line and 50 report lines make 57. A later
    // numbered page also comes to 57, with one header line and 51 report lines, not counting the
    // line the form feed stands on.
    BlankLines(p, 4);
    if (source == Source::Manual) {
        HeaderLine(p, std::string(kBanner) + "  Manual Entry Fuel Usage Report.");
        HeaderLine(p, stamp + "     Page 1");
    } else if (kindName == NameOf(kReportKinds, kTiming)) {
        HeaderLine(p, std::string(kBanner) + "  Timing Report for " + missionFile);
        HeaderLine(p, stamp + "   Page 1");
    } else {
        HeaderLine(p, std::string(kBanner) + " " + kindName + " Fuel Usage Report for " + missionFile);
        HeaderLine(p, stamp + "   Page 1");
    }
    BlankLines(p, 1);
    // The first page's header is already out, so neither test below holds for it. A page begun by
    // a mark gets the form feed and the top margin even while its number is still 1.
    for (const ReportPage& page : ReportPages(lines)) {
        if (page.number > 1 || !page.header) {
            PrinterFormFeed(p);
            BlankLines(p, 4);
        }
        if (page.number > 1 && page.header) {
            HeaderLine(p, "                " + std::string(kBanner) + "      Page " + text::Digits(page.number));
            BlankLines(p, 1);
        }
        for (const std::string& line : page.lines) PrintReportLine(p, line);
    }
    PrinterFormFeed(p);
    return p.bytes;
}

std::vector<ReportPage> ReportPages(const std::vector<std::string>& lines) {
    std::vector<ReportPage> pages(1);
    pages[0].number = 1;
    int page = 1, counter = 2;
    for (const std::string& line : lines) {
        if (++counter == 53) {
            pages.push_back({++page, true, {}});
            counter = 2;
        }
        if (!IsBoxLine(line) && line.find('\xCD') == std::string::npos && IsPageMark(line)) {
            pages.push_back({page, false, {}});
            // From 0, the counter lets 52 lines through before the next numbered page, as no
            // header takes up room here.
            counter = 0;
        } else {
            pages.back().lines.push_back(line);
        }
    }
    return pages;
}
