// The viewer follows the game's files: a rewritten campaign or squad file rebuilds the report
// shown, a file being written is waited for, a broken one leaves the last good report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "lib/gamefile_writer.h"
#include "mission/mission.h"
#include "platform/change_watch.h"
#include "queued_run.h"
#include "reports/report_watch.h"
#include "reports/work_file.h"
#include "state/state.h"

namespace {

using ui::Key::Down;
using ui::Key::Enter;
using ui::Key::Esc;
namespace fs = std::filesystem;

const char* const kSummaryFooter = "  Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing";

std::string SampleDescription() {
    std::string all;
    for (const char* name : {"campaigns.txt", "names.txt"}) {
        std::ifstream in(std::string(TP_SOURCE_DIR) + "/tools/sample/" + name);
        std::stringstream s;
        s << in.rdbuf();
        all += s.str() + "\n";
    }
    return all;
}

// The sample with flight 1 of SQUAD1.CAM flying one more leg before it lands.
std::string LongerRoute() {
    std::string d = SampleDescription();
    const std::string last = "wp 8000 9000 80 450 0\nwp 2000 2000 0 350 5\n";
    const size_t at = d.find(last);
    EXPECT_NE(at, std::string::npos);
    d.replace(at, last.size(), "wp 8000 9000 80 450 0\nwp 5000 4000 80 450 0\nwp 2000 2000 0 350 5\n");
    return d;
}

void WriteDescription(const std::string& description, const std::string& dir) {
    std::string error;
    ASSERT_GT(gamefile::WriteFromDescription(description, dir, error), 0) << error;
}

// Bytes of one file of a description, written aside and read back.
std::string FileOf(const std::string& description, const std::string& name) {
    TempGameDir aside;
    WriteDescription(description, aside.path);
    return aside.Read(name);
}

// Replaces a game file the way a program that writes a temporary file and renames it does.
void Replace(const std::string& name, const std::string& bytes) {
    std::ofstream(name + ".new", std::ios::binary) << bytes;
    fs::rename(name + ".new", name);
}

struct Shot {
    std::vector<std::string> rows;  // screen rows 1 to 24
    std::string info, workFile;
    int line = 0;
};

Shot Take(const TempGameDir& dir) {
    Shot s;
    for (int r = 1; r <= 24; ++r) s.rows.push_back(ui::ScreenRow(r));
    s.info = Trimmed(ui::ScreenRow(25));
    s.workFile = dir.Read("workyeah.tmp");
    s.line = Report.ViewerPositionLine;
    return s;
}

// What a fresh start in a directory of these files shows after the keys.
Shot FreshStart(const std::string& description, const std::vector<int>& keys) {
    TempGameDir fresh;
    WriteDescription(description, fresh.path);
    EXPECT_EQ(RunQueued({"/o"}, [&] { ui::QueueKeys(keys); }), -1);
    return Take(fresh);
}

const std::vector<int> kToReport = {'a', 'c', Enter};

TEST(LiveReport, ARewrittenCampaignIsRebuiltAsAFreshStartShowsIt) {
    const Shot before = FreshStart(SampleDescription(), kToReport);
    const Shot expected = FreshStart(LongerRoute(), kToReport);
    ASSERT_NE(before.workFile, expected.workFile) << "the longer route makes another report";
    const std::string longer = FileOf(LongerRoute(), "SQUAD1.CAM");

    TempGameDir dir;
    WriteSampleCampaigns(dir);
    ASSERT_EQ(RunQueued({"/o"}, [&] {
                  ui::QueueKeys(kToReport);
                  ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer); });
                  ui::QueueTick(2);  // one look sees the change, the next sees it stand still
              }),
              -1);
    const Shot rebuilt = Take(dir);
    EXPECT_EQ(rebuilt.workFile, expected.workFile);
    EXPECT_EQ(rebuilt.rows, expected.rows);
    EXPECT_EQ(rebuilt.info, "  SQUAD1.CAM changed: report rebuilt.");
    // F2 at once: the next kind's footer, the notice belonged to the rebuilt report.
    ASSERT_EQ(RunQueued({"/o"}, [&] {
                  WriteSampleCampaigns(dir);
                  ui::QueueKeys(kToReport);
                  ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer); });
                  ui::QueueTick(2);
                  ui::QueueKeys({ui::Key::F(2)});
              }),
              -1);
    EXPECT_EQ(Trimmed(ui::ScreenRow(25)), "  Enter for Menu      : F2 for Waypoint Timing   : F3 for Summary Fuel");

    // The notice gives way to the footer after a few seconds; then nothing more happens.
    ASSERT_EQ(RunQueued({"/o"}, [&] {
                  WriteSampleCampaigns(dir);
                  ui::QueueKeys(kToReport);
                  ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer); });
                  ui::QueueTick(2 + kRebuiltNoticeMs / kWatchIntervalMs + 4);
              }),
              -1);
    EXPECT_EQ(Trimmed(ui::ScreenRow(25)), kSummaryFooter);
    EXPECT_EQ(Take(dir).rows, expected.rows);
}

// A key every 100 ms does not put the looks off: the change made as the keys begin is shown
// after the usual two looks (1 s), while the keys still come.
TEST(LiveReport, AStreamOfKeysDoesNotPutTheLookOff) {
    const Shot expected = FreshStart(LongerRoute(), kToReport);
    const std::string longer = FileOf(LongerRoute(), "SQUAD1.CAM");
    TempGameDir dir;
    WriteSampleCampaigns(dir);
    bool shownInTime = false;
    std::string workFile;
    ASSERT_EQ(RunQueued({"/o"}, [&] {
                  ui::QueueKeys(kToReport);
                  ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer); });
                  for (int k = 1; k <= 30; ++k) {  // 3 seconds
                      ui::QueueDelay(100);
                      ui::QueueKeys({k % 2 ? Down : ui::Key::Up});
                      if (k == 15)
                          ui::QueueAction([&] {
                              shownInTime = ui::ScreenText().find("SQUAD1.CAM changed: report rebuilt.") != std::string::npos;
                              workFile = dir.Read("workyeah.tmp");
                          });
                  }
              }),
              -1);
    EXPECT_TRUE(shownInTime) << "no rebuild shown 1.5 s after the change";
    EXPECT_EQ(workFile, expected.workFile);
}

// With the system's notice of changes, the first look comes when the file changes (here with
// the first key, 100 ms on) and the rebuild one look interval (500 ms) later, at 600 ms; without
// it the looks come every 500 ms, and the change is seen at 500 ms and rebuilt at 1000 ms.
TEST(LiveReport, AChangeIsSeenAtOnceWithNoticesAndWithinTheLookWithout) {
    const std::string longer = FileOf(LongerRoute(), "SQUAD1.CAM");
    for (const auto& [notices, firstShown] : {std::pair{true, 6}, std::pair{false, 10}}) {
        SCOPED_TRACE(notices ? "notices" : "looks alone");
        TempGameDir dir;
        WriteSampleCampaigns(dir);
        int shownAt = 0;
        ASSERT_EQ(RunQueued({"/o"}, [&] {
                      dos::TellNoChanges(!notices);
                      ui::QueueKeys(kToReport);
                      ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer); });
                      for (int k = 1; k <= 12; ++k) {
                          ui::QueueDelay(100);
                          ui::QueueKeys({k % 2 ? Down : ui::Key::Up});
                          ui::QueueAction([&, k] {
                              if (shownAt == 0 &&
                                  ui::ScreenText().find("SQUAD1.CAM changed: report rebuilt.") != std::string::npos)
                                  shownAt = k;
                          });
                      }
                  }),
                  -1);
        EXPECT_EQ(shownAt, firstShown) << "the rebuild shown after this many tenths of a second";
    }
}

TEST(LiveReport, TheViewerLineStaysAndASquadFileChangeRebuildsToo) {
    const std::vector<int> down = {Down, Down, Down, Down, Down};
    std::vector<int> toLine = kToReport;
    toLine.insert(toLine.end(), down.begin(), down.end());
    const Shot expected = FreshStart(LongerRoute(), toLine);
    const std::string longer = FileOf(LongerRoute(), "SQUAD1.CAM");

    TempGameDir dir;
    WriteSampleCampaigns(dir);
    ASSERT_EQ(RunQueued({"/o"}, [&] {
                  ui::QueueKeys(toLine);
                  ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer); });
                  ui::QueueTick(2);
              }),
              -1);
    EXPECT_EQ(Report.ViewerPositionLine, 6);
    EXPECT_EQ(Take(dir).rows, expected.rows);

    // A new squadron leader: the squad file's name on the info line, the new name in the report.
    std::string renamed = SampleDescription();
    renamed.replace(renamed.find("leader KOWALSKI"), 15, "leader NAKAMURA");
    const std::vector<int> toTiming = {'r', 'w', 'a', 'c', Enter};  // a report that names him
    const Shot renamedFresh = FreshStart(renamed, toTiming);
    const std::string squad = FileOf(renamed, "SQUAD1.SQU");
    ASSERT_EQ(RunQueued({"/o"}, [&] {
                  WriteSampleCampaigns(dir);
                  ui::QueueKeys(toTiming);
                  ui::QueueAction([&] { Replace("SQUAD1.SQU", squad); });
                  ui::QueueTick(2);
              }),
              -1);
    EXPECT_EQ(Trimmed(ui::ScreenRow(25)), "  SQUAD1.SQU changed: report rebuilt.");
    EXPECT_EQ(Take(dir).workFile, renamedFresh.workFile);
    EXPECT_NE(Take(dir).workFile.find("Nakamura"), std::string::npos);
}

TEST(LiveReport, AFileBeingWrittenIsWaitedFor) {
    const Shot before = FreshStart(SampleDescription(), kToReport);
    const Shot expected = FreshStart(LongerRoute(), kToReport);
    const std::string longer = FileOf(LongerRoute(), "SQUAD1.CAM");
    const std::string other = FileOf(SampleDescription(), "SQUAD2.CAM");  // a campaign of the same size

    TempGameDir dir;
    WriteSampleCampaigns(dir);
    auto upTo = [&](int steps) {
        return RunQueued({"/o"}, [&, steps] {
            WriteSampleCampaigns(dir);
            ui::QueueKeys(kToReport);
            // Half the file, standing still for a while: not yet the mission size.
            ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer.substr(0, 5000)); });
            ui::QueueTick(kWatchPatienceLooks - 1);
            if (steps < 2) return;
            // The whole size, but changing between two looks.
            ui::QueueAction([&] { dir.Write("SQUAD1.CAM", other); });
            ui::QueueTick();
            ui::QueueAction([&] { Replace("SQUAD1.CAM", longer); });
            ui::QueueTick();
            if (steps < 3) return;
            ui::QueueTick();  // standing still
        });
    };
    for (int steps = 1; steps <= 2; ++steps) {
        SCOPED_TRACE(steps);
        ASSERT_EQ(upTo(steps), -1);
        const Shot waiting = Take(dir);
        EXPECT_EQ(waiting.rows, before.rows);
        EXPECT_EQ(waiting.workFile, before.workFile);
        EXPECT_EQ(waiting.info, kSummaryFooter);
    }
    ASSERT_EQ(upTo(3), -1);
    EXPECT_EQ(Take(dir).workFile, expected.workFile);
    EXPECT_EQ(Take(dir).rows, expected.rows);
}

TEST(LiveReport, ABrokenFileShowsItsMessageOnceAndKeepsTheLastGoodReport) {
    const Shot before = FreshStart(SampleDescription(), kToReport);
    const Shot expected = FreshStart(LongerRoute(), kToReport);
    gamefile::MissionDesc five;
    five.pokes = {{11290, 5}};  // five flights: more than the tables hold
    const std::string broken = gamefile::CampaignBytes(five);
    const std::string longer = FileOf(LongerRoute(), "SQUAD1.CAM");

    struct Case {
        const char* what;
        std::function<void()> breakIt;
        int looks;  // until the change is taken as it stands
        const char* message;
    };
    TempGameDir dir;
    const Case cases[] = {
        {"five flights", [&] { dir.Write("SQUAD1.CAM", broken); }, 2,
         "SQUAD1.CAM holds more than 4 flights.  Hit any key."},
        {"campaign file gone", [] { fs::remove("SQUAD1.CAM"); }, kWatchPatienceLooks,
         "I Can't find SQUAD1.CAM.  Hit any key to continue."},
        {"cut short", [&] { dir.Write("SQUAD1.CAM", longer.substr(0, 100)); }, kWatchPatienceLooks,
         "SQUAD1.CAM is not a valid campaign file.  Hit any key to continue."},
        {"emptied", [&] { dir.Write("SQUAD1.CAM", ""); }, kWatchPatienceLooks,
         "SQUAD1.CAM is not a valid campaign file.  Hit any key to continue."},
        {"squad file gone", [] { fs::remove("SQUAD1.SQU"); }, kWatchPatienceLooks,
         "I Can't find SQUAD1.SQU.  Hit any key to continue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = [&](const std::function<void()>& after) {
            return RunQueued({"/o"}, [&] {
                WriteSampleCampaigns(dir);
                ui::QueueKeys(kToReport);
                ui::QueueAction(c.breakIt);
                ui::QueueTick(c.looks - 1);
                after();
            });
        };
        ASSERT_EQ(run([] {}), -1);
        EXPECT_EQ(ui::ScreenText().find(c.message), std::string::npos) << "waited for";
        ASSERT_EQ(run([] { ui::QueueTick(); }), -1);
        EXPECT_NE(ui::ScreenText().find(c.message), std::string::npos);

        // A key: the last good report in the viewer again; later looks say nothing more.
        ASSERT_EQ(run([] {
                      ui::QueueTick();
                      ui::QueueKeys({' '});
                      ui::QueueTick(kWatchPatienceLooks + 2);
                  }),
                  -1);
        const Shot kept = Take(dir);
        EXPECT_EQ(kept.rows, before.rows);
        EXPECT_EQ(kept.workFile, before.workFile);
        EXPECT_EQ(kept.info, kSummaryFooter);

        // Mended, it is rebuilt.
        ASSERT_EQ(run([&] {
                      ui::QueueTick();
                      ui::QueueKeys({' '});
                      ui::QueueAction([&] {
                          WriteSampleCampaigns(dir);
                          Replace("SQUAD1.CAM", longer);
                      });
                      ui::QueueTick(2);
                  }),
                  -1);
        EXPECT_EQ(Take(dir).workFile, expected.workFile);
        EXPECT_EQ(Take(dir).rows, expected.rows);
    }
}

TEST(LiveReport, ARebuildThatBringsNoReportKeepsTheShownMission) {
    FreshStart(SampleDescription(), kToReport);
    const int shownWaypoints = Mission.WaypointCount[1];
    const std::string longer = FileOf(LongerRoute(), "SQUAD1.CAM");
    TempGameDir dir;
    ASSERT_EQ(RunQueued({"/o"}, [&] {
                  WriteSampleCampaigns(dir);
                  ui::QueueKeys({'a', 'c', Enter, ui::Key::F(2)});  // the detailed report
                  ui::QueueAction([&] {
                      fs::remove("SQUAD1.MTV");  // the rebuilt detailed report cannot be made
                      Replace("SQUAD1.CAM", longer);
                  });
                  ui::QueueTick(2);
                  ui::QueueKeys({' '});
              }),
              -1);
    EXPECT_EQ(Mission.WaypointCount[1], shownWaypoints) << "the knee board would print the new route";
    EXPECT_EQ(Mission.ChosenMissionFile, "SQUAD1.CAM");
}

TEST(LiveReport, ARewrittenRedFlagMissionIsRebuiltToo) {
    std::string description;
    for (const char* name : {"redflag.txt", "names.txt"}) {
        std::ifstream in(std::string(TP_SOURCE_DIR) + "/tools/sample/" + name);
        std::stringstream s;
        s << in.rdbuf();
        description += s.str() + "\n";
    }
    std::string longer = description;
    const std::string last = "wp 12000 9000 150 520 1\n";
    ASSERT_NE(longer.find(last), std::string::npos);
    longer.replace(longer.find(last), last.size(), last + "wp 9000 4000 150 480 0\n");
    const std::vector<int> toReport = {'a', 'r', Enter, Enter};  // squad missions, the first
    const Shot expected = FreshStart(longer, toReport);
    ASSERT_NE(FreshStart(description, toReport).workFile, expected.workFile);
    const std::string file = FileOf(longer, "REDFL1.FLA");

    TempGameDir dir;
    WriteDescription(description, dir.path);
    ASSERT_EQ(RunQueued({"/o"}, [&] {
                  ui::QueueKeys(toReport);
                  ui::QueueAction([&] { dir.Write("REDFL1.FLA", file); });
                  ui::QueueTick(2);
              }),
              -1);
    EXPECT_EQ(Trimmed(ui::ScreenRow(25)), "  REDFL1.FLA changed: report rebuilt.");
    EXPECT_EQ(Take(dir).workFile, expected.workFile);
    EXPECT_EQ(Take(dir).rows, expected.rows);
    EXPECT_NE(ui::ScreenRow(3).find("REDFL1.FLA"), std::string::npos);
}

TEST(LiveReport, NothingChangesOutsideTheViewerNorWithW) {
    const Shot before = FreshStart(SampleDescription(), kToReport);
    const Shot expected = FreshStart(LongerRoute(), kToReport);
    const std::string longer = FileOf(LongerRoute(), "SQUAD1.CAM");
    TempGameDir dir;

    // On the menu bar the ticks pass by; back in the viewer the change is seen.
    auto onTheBar = [&](bool back) {
        return RunQueued({"/o"}, [&, back] {
            WriteSampleCampaigns(dir);
            ui::QueueKeys(kToReport);
            ui::QueueKeys({Enter});
            ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer); });
            ui::QueueTick(6);
            if (!back) return;
            ui::QueueKeys({Esc});
            ui::QueueTick(2);
        });
    };
    ASSERT_EQ(onTheBar(false), -1);
    EXPECT_EQ(Take(dir).workFile, before.workFile);
    ASSERT_EQ(onTheBar(true), -1);
    EXPECT_EQ(Take(dir).workFile, expected.workFile);
    EXPECT_EQ(Take(dir).rows, expected.rows);

    // /W: the viewer keeps its report; /S does not turn following off.
    for (const char* sw : {"/W", "/S"}) {
        SCOPED_TRACE(sw);
        ASSERT_EQ(RunQueued({"/o", sw}, [&] {
                      WriteSampleCampaigns(dir);
                      ui::QueueKeys(kToReport);
                      ui::QueueAction([&] { dir.Write("SQUAD1.CAM", longer); });
                      ui::QueueTick(4);
                  }),
                  -1);
        EXPECT_EQ(Take(dir).workFile, std::string(sw) == "/W" ? before.workFile : expected.workFile);
        EXPECT_EQ(Shell.ExitCommand, "");
    }
}

}  // namespace
