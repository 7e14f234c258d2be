// tankplot-report --pdf FILE.SAV: a report the program saved, drawn as the briefing's report
// pages; read back with pdftotext.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "briefing_fixture.h"

using namespace briefing_test;

namespace {

// Every line, the last one included, ends in CR LF, so a list of n lines gives a file of exactly n
// lines.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// The search moves on by one byte after each match, so overlapping matches would count too; the
// needles used here cannot overlap themselves.
size_t Count(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

// A saved fuel report of 14 F-16s, six lines each (CP437 shade characters in the bars): more
// than a page.
std::vector<std::string> LongReport() {
    std::vector<std::string> lines = {"There are 3 Flights on this Mission.",
                                      "The HiFi/Complex flight model was used for this report.", std::string(76, '\xC4')};
    // Three heading lines and 14 blocks of six make 87 lines, well inside the 398 that a saved
    // report may have.
    for (int a = 1; a <= 14; ++a) {
        lines.push_back("F-16 # " + std::to_string(a) + "   Weight: 30357   Drag Factor: 172   Total Distance: 518");
        lines.push_back("Fuel Loaded   :" + std::string(27, '\xB1') + " 6950");
        lines.push_back("Fuel Required :" + std::string(10, '\xB2') + " 3000");
        lines.push_back("");
        lines.push_back("          This plane has enough fuel.");
        lines.push_back("");
    }
    return lines;
}

class SavedReport : public BriefingDirTest {
protected:
    // Runs the command on a file already put in the test directory, stores the PDF it wrote to
    // standard output, and has pdftotext turn that back into text.
    std::vector<std::string> Pages(const std::string& file) {
        CommandOutcome r = Run("--pdf " + file);
        // An ASSERT cannot be used in a function that returns a value, so a failed run goes on
        // from here; the callers assert the number of pages before they index them.
        EXPECT_EQ(r.status, 0) << r.err;
        Put("out.pdf", r.out);
        std::vector<std::string> pages;
        std::string text = Tool("pdftotext -layout " + dir + "/out.pdf -"), page;
        // pdftotext ends each page with a form feed, so a page is complete when one arrives, and
        // the last page needs no handling after the loop.
        for (char c : text) {
            if (c == '\f') {
                pages.push_back(Squeezed(page));
                page.clear();
            } else {
                page += c;
            }
        }
        return pages;
    }
};

// Its title, its lines in pages broken between blocks, page numbers; the name decides, not
// the size (11828 bytes is a campaign's).
TEST_F(SavedReport, PagesOfTheSavedText) {
    std::string bytes = CrLf(LongReport());
    // The blanks go in before the final CR LF, so they only fill the last, empty line. The report
    // is under 3,000 bytes before this, so the subtraction cannot wrap below zero.
    bytes.insert(bytes.size() - 2, std::string(11828 - bytes.size(), ' '));
    ASSERT_EQ(bytes.size(), 11828u);
    Put("run.sav", bytes);
    const std::vector<std::string> pages = Pages("run.sav");
    ASSERT_GE(pages.size(), 2u);
    size_t planes = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
        const std::string& p = pages[k];
        // The total comes from the pages counted in the PDF, so the printed "of" number must match
        // what was really drawn.
        const std::string of = std::to_string(k + 1) + " of " + std::to_string(pages.size());
        EXPECT_TRUE(Has(p, "Saved Report RUN.SAV\nPage " + of)) << p;
        EXPECT_TRUE(Has(p, "RUN.SAV • page " + of)) << p;
        // Each plane whole on one page: its heading and both bars.
        EXPECT_EQ(Count(p, "F-16 #"), Count(p, "Fuel Required :▓▓▓▓▓▓▓▓▓▓ 3000")) << p;
        EXPECT_EQ(Count(p, "F-16 #"), Count(p, "Fuel Loaded :▒")) << p;
        planes += Count(p, "F-16 #");
    }
    // Equal counts on each page would not notice a plane lost or drawn twice; the sum over the
    // pages does.
    EXPECT_EQ(planes, 14u);
    EXPECT_TRUE(Has(pages[0], "There are 3 Flights on this Mission.\nThe HiFi/Complex flight model was used"));
}

// Saved manual data (line 1 without "Mission"): the calculator's report of its 62 fields.
TEST_F(SavedReport, ManualDataAsTheCalculatorsReport) {
    // One field a line, so fields[n] is line n + 1 of the file; those not set below stay as empty
    // lines to keep the later ones in place.
    std::vector<std::string> fields(62, "");
    fields[0] = "30000";
    fields[1] = "172";
    // Fields 2 to 4 are the takeoff row, read back below as "TAKEOFF: 0 250 XXXX".
    fields[2] = " 0";
    fields[3] = "250";
    fields[4] = "XXXX";
    fields[8] = "8000";   // WAYPOINT 1: altitude, speed, distance, fuel, totals
    fields[9] = "450";
    fields[10] = " 100";
    fields[11] = " 2100";
    fields[12] = " 100";
    fields[13] = " 2100";
    fields[56] = " 2100";  // total fuel required
    fields[57] = "X";      // INTERNAL
    fields[61] = " 6950";
    Put("MANM0001.SAV", CrLf(fields));
    const std::vector<std::string> pages = Pages("MANM0001.SAV");
    ASSERT_EQ(pages.size(), 1u);
    const std::string& p = pages[0];
    EXPECT_TRUE(Has(p, "Manual Flight Entry MANM0001.SAV\nPage 1 of 1")) << p;
    EXPECT_TRUE(Has(p, "F-16 WEIGHT AT TAKEOFF: 30000 DRAG FACTOR: 172\n")) << p;
    EXPECT_TRUE(Has(p, "ALT SPEED DISTANCE FUEL/LEG DISTANCE TOTAL FUEL TOTAL\nTAKEOFF: 0 250 XXXX\nWYPT 1: 8000 450 100 2100 100 2100\n"))
        << p;
    EXPECT_TRUE(Has(p, "THE TOTAL FUEL REQUIRED IS 2100 POUNDS. THIS AMOUNT OF FUEL\n")) << p;
    // Only field 57 is marked, so the X must stand before INTERNAL and before none of the other
    // choices.
    EXPECT_TRUE(Has(p, "X INTERNAL CENTERLINE WING OUT OF RANGE\n")) << p;
    EXPECT_TRUE(Has(p, "THE ABOVE TANK/COMBINATION PROVIDES 6950 POUNDS OF FUEL.")) << p;
}

// The program's limits on loading, and what a saved file cannot be made into.
TEST_F(SavedReport, LimitsAndRefusals) {
    const std::string report = "1 Flight on this Mission.\r\n";
    // The first line is 27 bytes, so 16,970 x's and a CR LF bring the file to 16,999 in just two
    // lines: only the byte limit is tried.
    std::string at = report + std::string(16999 - report.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(at.size(), 16999u);
    std::string lines398 = report;
    // The report line is the first, so counting from 2 gives 398 lines in all; at 1,218 bytes only
    // the line limit is tried.
    for (int i = 2; i <= 398; ++i) lines398 += "x\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        const char* says;
    } cases[] = {
        {"AT.SAV", at, 0, ""},
        {"OVER.SAV", at + "x", 1, "OVER.SAV: is too long for a saved report (at most 16,999 bytes and 398 lines)"},
        {"L398.SAV", lines398, 0, ""},
        {"L399.SAV", lines398 + "x\r\n", 1, "L399.SAV: is too long"},
        {"LIGHT.SAV", "20000\r\n22\r\n", 1, "LIGHT.SAV: is neither a saved report"},
        {"WORDS.SAV", "hello\r\n", 1, "WORDS.SAV: is neither a saved report"},
        {"EMPTY.SAV", "", 1, "EMPTY.SAV: is empty"},
    };
    for (const auto& c : cases) {
        Put(c.name, c.bytes);
        CommandOutcome r = Run(std::string("--pdf ") + c.name);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_TRUE(Has(r.err, c.says)) << c.name << ": " << r.err;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the output begins with the PDF signature.
        if (c.status == 0) EXPECT_EQ(r.out.rfind("%PDF", 0), 0u) << c.name;
    }
    EXPECT_TRUE(Has(Run("--pdf NONE.SAV").err, "NONE.SAV: no such file"));
    Put("A.SAV", report);
    // No --pdf, --json in its place, and two files after --pdf: each is wrong usage, status 2,
    // unlike the status 1 of a file that is refused.
    for (const char* args : {"A.SAV", "--json A.SAV", "--pdf A.SAV A.SAV"}) {
        CommandOutcome r = Run(args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

}  // namespace
