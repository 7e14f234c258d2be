/*
 * Runs the report commands from a small mission to the finished report. The fixture sets up one
 * flight with one F-16 and one waypoint, and the expected reports are written out line by line
 * from the figures that follow from it. A command leaves its report in two places, the work file
 * and the lines in memory, and then opens the viewer, which needs a queued Enter to close. The
 * later tests cover the cases where no report is written: an unknown kind, and a campaign mission
 * whose text is missing or unreadable.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "reports/report_commands.h"
#include "lib/gamefile_writer.h"
#include "analysis/report_fixture.h"
#include "reports/work_file.h"
#include "ui/screen.h"

namespace {

// The expected reports below depend on every figure set here; a change to the route, weight, drag
// or fuel means working them out again.
class ReportCommands : public GameDirTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the values below are laid over the state it
        // prepares.
        GameDirTest::SetUp();
        Mission.ChosenMissionFile = "SQUAD1.CAM";
        Mission.FlightCount = 1;
        Mission.AircraftTotal = 1;
        // The speed of a leg is that of the waypoint it leads to, so the start has 0. Action 9 is
        // reported as TAKEOFF and action 1 as CAP.
        SetRoute(1, 1, {{0, 0, 80 * 100, 0, 9}, {5200, 0, 8000, 450, 1}});
        SetAircraft(1, 22113, 22.0f, 6950.0f);
        // Type 3 is reported as an F-16; the count set next has to agree with it.
        Mission.AircraftType[1][1] = 3;
        Mission.F16Count = 1;
    }

    // Read in binary so that the CR LF pairs can be compared exactly. A file that is not there
    // gives an empty string.
    static std::string WorkFile() {
        std::ifstream in(kWorkFileName, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Runs a command that ends in the viewer; Enter leaves it.
    static void RunToViewer(void (*command)()) {
        // The key is queued before the command runs, because a wait with an empty queue throws
        // instead of blocking.
        ui::QueueKeys({13});
        command();
    }

};

}  // namespace

namespace {

// The fixture's one clean F-16 flies 100 miles (5200 map units) at 450 mph and 8000 ft: 1708 lb
// of 6950, 800 s.
const std::string kRule = Times("─", 76);
// 100 miles at 450 mph take 800 s. With a single leg, the fuel for the leg and the running total
// are the same.
const std::vector<std::string> kLegLines = {
    "     - To Waypoint 1 : 100 miles. Avg. altitude: 8000      Speed: 450 ",
    "       Fuel Required : 1708 lbs.     Fuel Total: 1708 lbs.",
};
// Both bars use one scale, roughly 250 lb a block: 27 blocks for 6950 lb and 7 for 1708 lb.
const std::string kLoaded = "Fuel Loaded   :" + Times("▒", 27) + " 6950 ";
const std::string kRequired = "Fuel Required :" + Times("▓", 7) + " 1708 ";

// Joins the parts in the order given. The reports built with it are constants set up from top to
// bottom, so each shared part has to be defined above the reports that use it.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<std::string> kCampaignSummaryReport = {
    "There is 1 Flight on this Mission.",
    "The HiFi/Complex flight model was used for this report.",
    kRule,
    "Flight 1 consists of 1 F-16.",
    "F-16 # 1   Weight: 22113   Drag Factor: 22   Total Distance: 100 ",
    kLoaded,
    kRequired,
    "",
    "",
};
const std::vector<std::string> kRedFlagHead = {
    "There is 1 Flight on this Mission.",
    "The HiFi/Complex flight model was used for this report.",
    "There is 1 aircraft;  1 of these is an F-16.",
    kRule,
    "Flight 1 consists of 1 aircraft.",
    "",
    "Aircraft # 1 is an F-16.",
};
const std::vector<std::string> kRedFlagSummaryReport = Concat({kRedFlagHead, {
    "  Weight: 22113   Drag Factor: 22   Total Distance: 100 ",
    kLoaded,
    kRequired,
    "",
}});
// Differs from the summary in that the total distance moves from the weight line to a line after
// the legs, and a verdict on the fuel is added: 6950 lb loaded against 1708 needed.
const std::vector<std::string> kRedFlagDetailedReport = Concat({kRedFlagHead, {"  Weight: 22113   Drag Factor: 22 "}, kLegLines, {
    "Total Distance: 100    Fuel Req'd: 1708    Fuel Loaded: 6950 ",
    kLoaded,
    kRequired,
    "This plane has plenty of fuel for its flight.",
    "",
}});
// Only the first line of the mission text appears, although the test writes two. The waypoint
// count leaves out the start, hence 1.
const std::vector<std::string> kCampaignDetailedReport = Concat({{
    "There is 1 Flight on this Mission.",
    "The HiFi/Complex flight model was used for this report.",
    "",
    "",
    "The Mission is:",
    "Strike the bridge.",
    "",
    kRule,
    "Flight 1 consists of 1 F-16.",
    "There are 1 Waypoints.",
    "",
    "Flight: 1   F-16 #: 1   At Takeoff:  Weight: 22113 lbs. Drag Factor: 22 ",
    "",
}, kLegLines, {
    "",
    "The Total Distance for this Flight is 100 miles.",
    "The Total Fuel projected for this Flight is 1708 lbs.",
    "This F-16 is currently carrying 6950 lbs. of fuel.",
    kLoaded,
    kRequired,
    "This plane has plenty of fuel for its flight.",
    Times("═", 76),
}});
// 800 s: 13 s per column (round(800 / 65) + 1), the end 62 columns on (round(800 / 13)), the
// waypoint at position 72; the arrival at 800 s is more than 75 s into the group and 50 s or
// more after the start, so it opens a group of its own.
const std::string kTimeLineGap = Blanks(61);
// The start and end marks line up on all rows because 61 columns lie between them. On the time
// rows the labels fill these: 9 for " 0.0 min.", 41 blanks and 11 for "  13.3 min.". The 800 s
// appear as 13.3 min. on the line and as 13 min. 20 s. in the lists.
const std::vector<std::string> kTimingReport = {
    "There is 1 Flight on this Mission.",
    "",
    kRule,
    "                              Mission TimeLine ",
    kRule,
    "",
    " Key:   A=Antiship  B=Bomb  C=Cas  D=s&D  E=Escort  H=seadsHip  I=Intercept",
    "        L=Land  N=Nothing  O=lOiter  P=caP  S=Sead  T=Takeoff/start",
    "",
    "  Time:   " + Times("┬", 1) + " 0.0 min." + Blanks(41) + "  13.3 min." + Times("┬", 1),
    "",
    "Action:   T" + kTimeLineGap + "P",
    "Flight: 1 " + Times("├", 1) + Times("─", 61) + Times("┤", 1),
    "  Wypt:   0" + kTimeLineGap + "1",
    "          " + Times("│", 1) + kTimeLineGap + Times("│", 1),
    "  Time:   " + Times("┴", 1) + " 0.0 min." + Blanks(41) + "  13.3 min." + Times("┴", 1),
    "",
    kRule,
    "                            Waypoint Arrival Groups",
    kRule,
    " Event 1 - 0 m. 0 s.   : Flight 1 -- Waypoint 0  Assigned Action: TAKEOFF",
    "",
    " Event 2 - 13 m. 20 s. : Flight 1 -- Waypoint 1  Assigned Action: CAP",
    "",
    kRule,
    "                          Waypoint Timing by Flight",
    kRule,
    "Flight 1 consists of 1 aircraft.  There are 1 Waypoints.",
    "",
    "Start:          Action: TAKEOFF",
    "",
    "To Waypoint 1 : 100 miles.  Speed: 450   Action: CAP",
    "                Time Between Waypoints:    13 min.  20 secs.",
    "                Total Time to this point:  13 min.  20 secs.",
    "",
    "",
    "Total Time for this Flight: 13 min.  20 secs.",
    "Total Distance for this Flight: 100 nmi.",
    kRule,
};

}  // namespace

// The detailed campaign report is not among the cases, because it needs a mission text file and
// has a test of its own. The timing report is the same for both sources.
TEST_F(ReportCommands, EachKindWritesItsReportAndShowsIt) {
    const struct {
        const char* kind;
        bool campaign;
        const std::vector<std::string>& lines;
    } cases[] = {
        {"Summary", true, kCampaignSummaryReport},
        {"Summary", false, kRedFlagSummaryReport},
        {"Detailed", false, kRedFlagDetailedReport},
        {"Timing", true, kTimingReport},
        {"Timing", false, kTimingReport},
    };
    for (const auto& c : cases) {
        Settings.ReportKind.name = c.kind;
        ui::QueueKeys({13});
        WriteReportOfKind(c.campaign);
        EXPECT_EQ(WorkFile(), text::JoinCrLf(c.lines)) << c.kind << c.campaign;
        // The lines in memory have to match the file in number, since the viewer and later
        // commands work with both.
        EXPECT_EQ(Report.ReportLineCount(), static_cast<int>(c.lines.size())) << c.kind;
        // The viewer took the Enter; a command that never opened it would leave the key in the
        // queue.
        EXPECT_EQ(ui::QueuedKeyCount(), 0u) << c.kind;
    }
}

TEST_F(ReportCommands, UnknownKindDoesNothing) {
    // Kinds are compared with their case, so "summary" is not "Summary". No key is queued either:
    // opening the viewer would throw and fail the test.
    Settings.ReportKind.name = "summary";
    WriteReportOfKind(true);
    EXPECT_FALSE(std::filesystem::exists(kWorkFileName));
}

TEST_F(ReportCommands, CampaignDetailedPrintsTheMissionText) {
    // Written in small letters while the mission is SQUAD1.CAM, so the lookup has to find the file
    // in any case.
    ASSERT_TRUE(gamefile::WriteBytes("squad1.mtv", gamefile::TextFileBytes({"Strike the bridge.", "second line"})));
    RunToViewer(WriteCampaignDetailedReport);
    EXPECT_EQ(WorkFile(), text::JoinCrLf(kCampaignDetailedReport));
    EXPECT_EQ(Report.ReportLines.at(5), "Strike the bridge.");
}

TEST_F(ReportCommands, CampaignDetailedWithoutItsMissionTextKeepsThePreviousReport) {
    const struct {
        bool there;  // SQUAD1.MTV is there but cannot be read
        const char* message;
    } cases[] = {
        {false, "I Can't find SQUAD1.MTV.  Hit any key to continue."},
        {true, "I Can't read SQUAD1.MTV.  Hit any key to continue."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears what the previous case left. Removing a file that is not there is no error.
        std::filesystem::remove("SQUAD1.MTV");
        if (c.there) {
            ASSERT_TRUE(gamefile::WriteBytes("SQUAD1.MTV", gamefile::TextFileBytes({"Strike the bridge."})));
            if (!MakeUnreadable("SQUAD1.MTV")) continue;
        }
        // Stands for the report of an earlier command; a command that emptied the work file before
        // it had read the mission text would destroy it.
        ASSERT_TRUE(gamefile::WriteBytes(kWorkFileName, "earlier report\r\n"));
        ui::ResetToolkit();
        ui::StartHeadless();
        EXPECT_THROW(WriteCampaignDetailedReport(), ui::KeysExhausted);  // waiting in the message box
        EXPECT_NE(ui::ScreenText().find(c.message), std::string::npos);
        EXPECT_EQ(WorkFile(), "earlier report\r\n");

        // The same command again, now with a key for the box. It has to return after that one key,
        // without opening the viewer and with the earlier report still in place.
        ui::ResetToolkit();
        ui::QueueKeys({'x'});
        WriteCampaignDetailedReport();
        EXPECT_EQ(ui::QueuedKeyCount(), 0u);
        EXPECT_EQ(WorkFile(), "earlier report\r\n");
    }
}
