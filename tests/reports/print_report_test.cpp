#include <gtest/gtest.h>

#include "platform/text.h"
#include "analysis/printouts.h"
#include "reports/print.h"
#include "report_fixture.h"
#include "test_system.h"

namespace {

const std::string kFuelHeader =
    "\r\n\r\n\r\n\r\n"
    "    _///Tankplot 2.0\\\\\\_ Summary Fuel Usage Report for SQUAD1.CAM\r\n"
    "              Date: 03-07-2026  Time: 09:05   Page 1\r\n"
    "\r\n";
const std::string kDotted =
    "       . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .";

std::string Build(const std::vector<std::string>& lines, Source source = Source::Campaign,
                  const std::string& kind = "Summary") {
    return BuildReportPrintStream(lines, source, kind, "SQUAD1.CAM", kFixedClock);
}

std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back("L" + std::to_string(i));
    return v;
}

std::string Indented(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "    " + l + "\r\n";
    return s;
}

}  // namespace

TEST(ReportPrintStream, HeadersOfTheThreeKinds) {
    EXPECT_EQ(Build({"1 Flight on this Mission.", ""}),
              kFuelHeader + "    1 Flight on this Mission.\r\n    \r\n\f\r\n");
    EXPECT_EQ(Build({"x"}, Source::RedFlag, "Timing"),
              "\r\n\r\n\r\n\r\n"
              "    _///Tankplot 2.0\\\\\\_  Timing Report for SQUAD1.CAM\r\n"
              "              Date: 03-07-2026  Time: 09:05   Page 1\r\n\r\n    x\r\n\f\r\n");
    // After manual entry the manual header, whatever the report kind.
    EXPECT_EQ(Build({"x"}, Source::Manual, "Timing"),
              "\r\n\r\n\r\n\r\n"
              "    _///Tankplot 2.0\\\\\\_  Manual Entry Fuel Usage Report.\r\n"
              "              Date: 03-07-2026  Time: 09:05     Page 1\r\n\r\n    x\r\n\f\r\n");
    // A loaded report takes the header of the current kind.
    EXPECT_EQ(Build({"x"}, Source::SavedReport, "Detailed").substr(8, 68),
              "    _///Tankplot 2.0\\\\\\_ Detailed Fuel Usage Report for SQUAD1.CAM\r\n");
}

TEST(ReportPrintStream, FiftyLinesOnPageOneThenFiftyOnePerPage) {
    const std::string page2 = "\f\r\n\r\n\r\n\r\n\r\n    " + std::string(16, ' ') +
                              "_///Tankplot 2.0\\\\\\_      Page 2\r\n\r\n";
    const std::string page3 = "\f\r\n\r\n\r\n\r\n\r\n    " + std::string(16, ' ') +
                              "_///Tankplot 2.0\\\\\\_      Page 3\r\n\r\n";
    EXPECT_EQ(Build(Numbered(1, 50)), kFuelHeader + Indented(Numbered(1, 50)) + "\f\r\n");
    EXPECT_EQ(Build(Numbered(1, 51)), kFuelHeader + Indented(Numbered(1, 50)) + page2 + "    L51\r\n\f\r\n");
    EXPECT_EQ(Build(Numbered(1, 102)), kFuelHeader + Indented(Numbered(1, 50)) + page2 +
                                           Indented(Numbered(51, 101)) + page3 + "    L102\r\n\f\r\n");
}

TEST(ReportPrintStream, PageMarkInAnyCaseBreaksWithoutHeader) {
    const std::string mark = "\f\r\n\r\n\r\n\r\n\r\n";
    for (const char* m : {"'PA", "'pa", "'Pa  next page"})
        EXPECT_EQ(Build({"A", m, "B"}), kFuelHeader + "    A\r\n" + mark + "    B\r\n\f\r\n") << m;
    // The mark restarts the line counter but not the page number: 52 lines fit after it.
    std::vector<std::string> lines{"'pa"};
    auto after = Numbered(1, 53);
    lines.insert(lines.end(), after.begin(), after.end());
    EXPECT_EQ(Build(lines), kFuelHeader + mark + Indented(Numbered(1, 52)) + "\f\r\n\r\n\r\n\r\n\r\n    " +
                                std::string(16, ' ') + "_///Tankplot 2.0\\\\\\_      Page 2\r\n\r\n" +
                                "    L53\r\n\f\r\n");
}

TEST(ReportPrintStream, BoxLinesAndDoubleRules) {
    // Every converted character, a double rule kept as it is inside a box line.
    const std::string box = text::Cp437("a─═│▒▓┴┬┤├┼b");
    EXPECT_EQ(Build({box, "end"}), kFuelHeader + "    a-\xCDI]]IIXXXb\r\n    end\r\n\f\r\n");
    // A double rule alone is the dotted line at the line start.
    EXPECT_EQ(Build({text::Cp437("══════"), "end"}), kFuelHeader + kDotted + "\r\n    end\r\n\f\r\n");
    // After a box line the dotted text follows on the same printed line and runs over column 80.
    EXPECT_EQ(Build({text::Cp437("─┬─"), text::Cp437("════")}),
              kFuelHeader + "    -I-" + kDotted.substr(0, 73) + "\r\n" + kDotted.substr(73) + "\r\n\f\r\n");
    // A box line last: the closing form feed follows on the same printed line.
    EXPECT_EQ(Build({text::Cp437("▓▓")}), kFuelHeader + "    ]]\f\r\n");
}

TEST(ReportPrintStream, LongLinesRunOnPastColumn80) {
    const std::string line(90, 'x');
    EXPECT_EQ(Build({line}), kFuelHeader + "    " + std::string(76, 'x') + "\r\n" + std::string(14, 'x') +
                                 "\r\n\f\r\n");
    EXPECT_EQ(Build({std::string(76, 'y')}), kFuelHeader + "    " + std::string(76, 'y') + "\r\n\f\r\n");
}

class PrintReportScreen : public ReportDir {};

TEST_F(PrintReportScreen, PrintsTheWorkFileAfterTheReadyPrompt) {
    Put("workyeah.tmp", CrLf({"1 Flight on this Mission."}));
    Mission.ChosenMissionFile = "SQUAD1.CAM";
    Shell.ActiveSource = Source::Campaign;
    ui::QueueKeys({' '});
    PrintReport();
    EXPECT_EQ(dos::CapturedPrinterText(), kFuelHeader + "    1 Flight on this Mission.\r\n\f\r\n");
}

TEST_F(PrintReportScreen, EscAtTheReadyPromptPrintsNothing) {
    Put("workyeah.tmp", CrLf({"1 Flight on this Mission."}));
    ui::QueueKeys({27});
    PrintReport();
    EXPECT_EQ(dos::CapturedPrinterText(), "");
}

TEST_F(PrintReportScreen, PrinterNotReadyAsksAgain) {
    Put("workyeah.tmp", CrLf({"x"}));
    dos::CapturePrinter(true, false);
    EXPECT_TRUE(RunOutOfKeys([] {
        ui::QueueKeys({' ', ' '});
        PrintReport();
    }));
    EXPECT_TRUE(ScreenHas("Ready the printer and press any key to begin."));
    EXPECT_EQ(dos::CapturedPrinterText(), "");
}

TEST_F(PrintReportScreen, FaultWhilePrintingShowsTheMessage) {
    Put("workyeah.tmp", CrLf({"x"}));
    dos::CapturePrinter(true, true, 10);
    EXPECT_TRUE(RunOutOfKeys([] {
        ui::QueueKeys({' '});
        PrintReport();
    }));
    EXPECT_TRUE(ScreenHas("The printer is not ready.  Hit any Key."));
}

// No spooler, or one without a destination: readying mends nothing, so one box and no prompt.
TEST_F(PrintReportScreen, NoSpoolerOrNoDestinationShowsOneBoxAndAsksForNoPrinter) {
    Put("workyeah.tmp", CrLf({"x"}));
    for (auto state : {dos::PrinterState::NoSpooler, dos::PrinterState::NoDestination}) {
        ui::ResetToolkit();
        dos::CapturePrinter(state);
        std::string why;
        dos::CheckPrinter(why);
        EXPECT_TRUE(RunOutOfKeys([] { PrintReport(); }));
        EXPECT_TRUE(ScreenHas(why.substr(0, 30))) << why;
        EXPECT_EQ(ui::AttrAt(10, 40), 192);
        EXPECT_FALSE(ScreenHas("Ready the printer"));
        // One key and the command is over: no prompt and no not-ready loop follow.
        ui::QueueKeys({' '});
        PrintReport();
        EXPECT_EQ(ui::QueuedKeyCount(), 0u);
        EXPECT_EQ(dos::CapturedPrinterText(), "");
    }
}

// The boxes name the saved file to make a PDF of when the report on screen is one.
TEST_F(PrintReportScreen, NoDestinationBoxNamesTheSavedFile) {
    SKIP_UNLESS_POSIX("PDFs of saved reports (tankplot-report --pdf)");
    Put("workyeah.tmp", CrLf({"1 Flight on this Mission."}));
    struct Case {
        Source source;
        const char* ending;
    } cases[] = {
        {Source::SavedReport, "or make a PDF with tankplot-report --pdf MYRUN.SAV"},
        {Source::Manual, "or save it and make a PDF with tankplot-report --pdf FILE.SAV"},
        {Source::Campaign, "or make a PDF with tankplot-report --pdf"},
    };
    for (const auto& c : cases) {
        ui::ResetToolkit();
        dos::CapturePrinter(dos::PrinterState::NoDestination);
        Shell.ActiveSource = c.source;
        Report.SavedReportName = "MYRUN.SAV";
        EXPECT_TRUE(RunOutOfKeys([] { PrintReport(); }));
        // The box's text, its rows joined.
        std::string box;
        for (int row = 1; row <= 25; ++row) {
            const std::string r = ui::ScreenRow(row);
            const size_t from = r.find("\xb3 "), to = r.rfind(" \xb3");
            if (ui::AttrAt(row, 40) == 192 && from != std::string::npos && to > from)
                box += (box.empty() ? "" : " ") + r.substr(from + 2, to - from - 2);
        }
        while (box.find("  ") != std::string::npos) box.replace(box.find("  "), 2, " ");
        while (!box.empty() && box.back() == ' ') box.pop_back();
        EXPECT_NE(box.find("No default printer: choose one with lpoptions -d NAME,"), std::string::npos) << box;
        EXPECT_EQ(box.size() - box.rfind(c.ending), std::string(c.ending).size()) << box;
    }
}

// The ready prompt keeps its text; the info line under it says how to leave, through the
// not-ready loop too.
TEST_F(PrintReportScreen, InfoLineUnderTheReadyPromptTellsOfEsc) {
    Put("workyeah.tmp", CrLf({"x"}));
    ui::INFOPFX(" Tankplot 2.0: ");
    ui::INFOLINE("Print the Current Report.");
    dos::CapturePrinter(true, false);
    EXPECT_TRUE(RunOutOfKeys([] { PrintReport(); }));
    EXPECT_TRUE(ScreenHas(" Ready the printer and press any key to begin. "));
    EXPECT_EQ(ui::ScreenRow(25).substr(0, 41), " Tankplot 2.0: Esc: back without printing");
    ui::QueueKeys({' ', ' '});
    EXPECT_TRUE(RunOutOfKeys([] { PrintReport(); }));
    EXPECT_TRUE(ScreenHas("Ready the printer and press any key to begin."));
    EXPECT_EQ(ui::ScreenRow(25).substr(0, 41), " Tankplot 2.0: Esc: back without printing");
}

// A report whose work file has gone, or holds nothing, is not printed as an empty page: a
// message says so before the ready prompt, and the report in memory stays.
TEST_F(PrintReportScreen, AWorkFileGoneOrEmptyPrintsNothingAndSaysSo) {
    for (const char* work : {"", "missing", "directory"}) {
        ui::ResetToolkit();
        std::filesystem::remove_all(dir_ + "/workyeah.tmp");
        if (std::string(work) == "") Put("workyeah.tmp", "");
        if (std::string(work) == "directory") std::filesystem::create_directory(dir_ + "/workyeah.tmp");
        Report.ReportLines = {"1 Flight on this Mission."};
        Shell.ActiveSource = Source::Campaign;
        EXPECT_TRUE(RunOutOfKeys([] { PrintReport(); })) << work;
        EXPECT_TRUE(ScreenHas("I can't read the report from workyeah.tmp!  Nothing printed.  Hit any Key.")) << work;
        EXPECT_FALSE(ScreenHas("Ready the printer")) << work;
        EXPECT_EQ(Report.ReportLines, std::vector<std::string>{"1 Flight on this Mission."}) << work;
        EXPECT_EQ(dos::CapturedPrinterText(), "") << work;
    }
}
