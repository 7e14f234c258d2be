// The campaign and Red Flag selection screens, driven headless on fixture directories.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_dir.h"
#include "lib/gamefile_writer.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "select/select.h"
#include "platform/dos.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

using namespace gamefile;
using ui::Key::Down;
using ui::Key::Enter;
using ui::Key::Esc;

namespace {

// The smallest mission the tests need: one flight with three waypoints and as many aircraft as
// asked for. All are of type 3, which the mission reader counts as F-16s, so AircraftTotal and
// F16Count can be predicted from the argument.
MissionDesc OneFlight(int aircraft = 2) {
    MissionDesc m;
    FlightDesc f;
    f.types.assign(static_cast<size_t>(aircraft), 3);
    f.waypoints = {{0, 0, 0, 0, 9}, {5200, 0, 80, 450, 4}, {0, 0, 0, 350, 5}};
    m.flights = {f};
    return m;
}

// The number is an index from 0 into the squadron name table, so 1 is the second name there,
// Juvats. Rank 2 is shown as Maj., 3 as Lt. Col. and 4 as Col.; a rank of 9 gives no title. The
// leader is stored in capitals and shown as Kowalski.
SquadDesc Squad(int number, const std::string& theatre, int rank, const std::string& leader) {
    SquadDesc s;
    s.squadron = number;
    s.theatre = theatre;
    s.rank = rank;
    s.leader = leader;
    return s;
}

// Base of the campaign and Red Flag tests. It adds a name table of three squadrons to the
// temporary directory and helpers that write mission files, run a screen on queued keys and search
// what it drew.
class Selection : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ui::SETINFO(25, 1, 80, 176);
        Put("SQDNAMES.STR", SquadronNamesBytes({"Black Knights", "Juvats", "Wild Weasels"}));
    }
    // Writes the mission and the squad file that goes with it, named by the first six characters:
    // SQUAD1.CAM gets SQUAD1.SQU. With size 0 the screens accept the file; the other sizes passed
    // in these tests make it an unusable one.
    void Campaign(const std::string& name, const SquadDesc& s, int size = 0) {
        MissionDesc m = OneFlight();
        m.size = size;
        Put(name, CampaignBytes(m));
        Put(name.substr(0, 6) + ".SQU", SquadBytes(s));
    }
    // Runs a screen with the keys given; a screen still waiting when they run out stays as it
    // is drawn, for the test to read. True when the keys ran out.
    template <class F>
    bool Run(F screen, const std::vector<int>& keys) {
        // The keys go behind whatever a test has already queued, so a mouse click or an action
        // queued before the call is handled first.
        ui::QueueKeys(keys);
        try {
            screen();
        } catch (const ui::KeysExhausted&) {
            return true;
        }
        return false;
    }
    bool ScreenHas(const std::string& s) { return ui::ScreenText().find(s) != std::string::npos; }
    // Rows count from 1, as on the screen, which leaves 0 free to mean that the text was not
    // found.
    int RowOf(const std::string& s) {
        for (int r = 1; r <= 25; ++r)
            if (ui::ScreenRow(r).find(s) != std::string::npos) return r;
        return 0;
    }
    std::string InfoLine() { return ui::ScreenRow(25); }
    bool ReportHas(const std::string& s) {
        for (const std::string& l : Report.ReportLines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
};

// A string of one zero byte. It needs the constructor with a count, because a literal would end at
// the zero and give an empty string. The mission descriptions hold this byte after the leader's
// name.
const std::string kZ(1, '\0');

// ---- Campaigns

TEST_F(Selection, UsableCampaignListedWithABlankLineForTheOther) {
    Campaign("SQUAD1.CAM", Squad(1, "Korea", 2, "KOWALSKI"));
    Campaign("SQUAD2.CAM", Squad(2, "Korea", 1, "SMITH"), 11000);
    const std::string start = Shell.WorkPath;
    // Without keys the list stays on screen with its first line highlighted, and row 25 describes
    // that line.
    EXPECT_TRUE(Run(RunCampaignSelection, {}));
    int row = RowOf("SQUAD1.CAM");
    ASSERT_GT(row, 0);
    EXPECT_FALSE(ScreenHas("SQUAD2.CAM"));
    EXPECT_TRUE(ScreenHas("Select a Campaign"));
    // The text on row 25 is not the one stored later: here no blank follows "The" or the zero
    // byte, while MissionDescription has a blank in both places.
    const std::string desc = " TheJuvats led by Maj. Kowalski" + kZ + "are fighting in Korea.";
    // Compares all 80 columns, so leftovers of a longer text behind the description would fail.
    EXPECT_EQ(InfoLine(), desc + std::string(80 - desc.size(), ' '));
    // Index 29 is column 30, just inside the left border at column 29, and 19 characters reach to
    // column 48, just before the right one.
    EXPECT_EQ(ui::ScreenRow(row + 1).substr(29, 19), std::string(19, ' ')) << "one blank line for SQUAD2.CAM";
    // window 2: frame from row 3, columns 29 to 49, the title on row 4 above its separator
    EXPECT_EQ(row, 6);
    EXPECT_EQ(RowOf("Select a Campaign"), 4);
    EXPECT_EQ(ui::ScreenRow(3)[28], '\xDA');
    EXPECT_EQ(ui::ScreenRow(3)[48], '\xBF');
    EXPECT_EQ(ui::AttrAt(7, 40), 48);

    ui::ResetToolkit();
    ui::StartHeadless();
    // Enter goes through the whole chain: the choice, reading the mission, the analysis and the
    // viewer. The result of Run is not needed, as the state shows how far it came.
    Run(RunCampaignSelection, {Enter});  // the viewer waits after the analysis
    EXPECT_EQ(Mission.ChosenMissionFile, "SQUAD1.CAM");
    EXPECT_EQ(Shell.RememberedMission, "SQUAD1.CAM");
    EXPECT_EQ(Mission.MissionDescription, "The Juvats led by Maj. Kowalski" + kZ + " are fighting in Korea.");
    EXPECT_EQ(Shell.ActiveSource, Source::Campaign);
    EXPECT_TRUE(Shell.ReportActive);
    EXPECT_EQ(Shell.WorkPath, start);
    EXPECT_EQ(Mission.AircraftTotal, 2);
    EXPECT_GT(Report.ReportLineCount(), 0);
}

// The three files fail by size, by squadron number and by theatre. They come before the good one
// in name order, yet SQUAD4.CAM moves up to the first line.
TEST_F(Selection, UnusableCampaignsCloseUp) {
    Campaign("SQUAD1.CAM", Squad(1, "Korea", 2, "ONE"), 100);
    Campaign("SQUAD2.CAM", Squad(-3, "Korea", 2, "TWO"));  // negative squadron number
    Campaign("SQUAD3.CAM", Squad(1, "Mars", 2, "THREE"));  // theatre none of the six
    Campaign("SQUAD4.CAM", Squad(2, "Japan", 3, "FOUR"));
    Run(RunCampaignSelection, {});
    int row = RowOf("SQUAD4.CAM");
    ASSERT_GT(row, 0);
    for (const char* n : {"SQUAD1.CAM", "SQUAD2.CAM", "SQUAD3.CAM"}) EXPECT_FALSE(ScreenHas(n)) << n;
    const std::string desc = " TheWild Weasels led by Lt. Col. Four" + kZ + "are fighting in the Kurile Islands. ";
    EXPECT_EQ(InfoLine().substr(0, desc.size()), desc);

    ui::ResetToolkit();
    ui::StartHeadless();
    // Enter on the first line must give SQUAD4.CAM. A line number used directly as a place in the
    // directory would open SQUAD1.CAM instead.
    Run(RunCampaignSelection, {Enter});
    EXPECT_EQ(Mission.ChosenMissionFile, "SQUAD4.CAM");
    EXPECT_EQ(Mission.MissionDescription,
              "The Wild Weasels led by Lt. Col. Four" + kZ + " are fighting in the Kurile Islands. ");
}

TEST_F(Selection, BlankLineShowsTheListAgainAndEscLeaves) {
    Campaign("SQUAD1.CAM", Squad(1, "Korea", 2, "KOWALSKI"));
    Campaign("SQUAD2.CAM", Squad(2, "Korea", 1, "SMITH"), 11000);
    Mission.MissionDescription = "The mission still loaded";
    Shell.AutoAnalyse = false;
    // Down reaches the blank line, Enter there shows the list again and Esc leaves it. False means
    // that the screen returned by itself and did not ask for a fourth key.
    EXPECT_FALSE(Run(RunCampaignSelection, {Down, Enter, Esc}));
    EXPECT_EQ(Mission.ChosenMissionFile, "");
    EXPECT_EQ(Shell.ActiveSource, Source::None);
    // Looking through the list builds descriptions of other campaigns, and none of them may
    // replace that of the loaded mission.
    EXPECT_EQ(Mission.MissionDescription, "The mission still loaded");
    EXPECT_FALSE(ScreenHas("Select a Campaign")) << "the window is closed";
}

// The blank line under the usable campaign, chosen by key or by mouse, shows the list again;
// so does any line of a list without a usable campaign. Nothing past the list is read.
TEST_F(Selection, BlankLinesByKeyOrMouseShowTheListAgain) {
    Campaign("SQUAD1.CAM", Squad(1, "Korea", 2, "KOWALSKI"));
    Campaign("SQUAD2.CAM", Squad(2, "Korea", 1, "SMITH"), 11000);
    Shell.AutoAnalyse = false;
    // The list has two lines, the campaign and a blank one. Two Downs must stay on the blank one:
    // if the bar wrapped round to SQUAD1.CAM, Enter would start an analysis and the source would
    // no longer be None.
    const std::vector<std::function<void()>> choices = {
        [] { ui::QueueKeys({Down, Enter}); }, [] { ui::QueueKeys({Down, Down, Enter}); },
        [] { ui::QueueMouse(7, 35, true); },  // the blank line below SQUAD1.CAM on row 6
        [] { ui::QueueKeys({ui::Key::End, Enter}); },
    };
    for (const auto& choose : choices) {
        ui::ResetToolkit();
        ui::StartHeadless();
        choose();
        int shown = 0;
        // The action waits in the queue between the choice and the Esc, so it looks at the screen
        // at the moment the list should be back. After Run the window is closed and there would be
        // nothing left to find.
        ui::QueueAction([&] { shown = RowOf("Select a Campaign"); });
        EXPECT_FALSE(Run(RunCampaignSelection, {Esc}));
        EXPECT_EQ(shown, 4) << "the list is shown again";
        // An empty queue proves that the Esc was needed, so the choice alone did not end the
        // screen.
        EXPECT_EQ(ui::QueuedKeyCount(), 0u);
        EXPECT_EQ(Shell.ActiveSource, Source::None);
        EXPECT_EQ(Mission.ChosenMissionFile, "");
    }
    // No usable campaign: every line is blank.
    Campaign("SQUAD1.CAM", Squad(1, "Mars", 2, "KOWALSKI"));
    for (int row : {6, 7}) {
        ui::ResetToolkit();
        ui::StartHeadless();
        ui::QueueMouse(row, 35, true);
        int shown = 0;
        ui::QueueAction([&] { shown = RowOf("Select a Campaign"); });
        // The click and the Enter both fall on lines without a campaign and bring the list back,
        // so Esc is still needed to get out.
        EXPECT_FALSE(Run(RunCampaignSelection, {Enter, Esc}));
        EXPECT_EQ(shown, 4);
        EXPECT_EQ(Shell.ActiveSource, Source::None);
    }
}

TEST_F(Selection, CampaignMessages) {
    // The three flags say which files are laid out, so a case takes away or spoils one thing at a
    // time. A missing file and one that cannot be read have different messages.
    struct Case {
        const char* what;
        bool squadFile, names, campaign;
        std::string text;
        int colour;
        const char* unreadable = "";  // there, but it cannot be read
    } cases[] = {
        {"no squad file", false, true, true, "I Can't find SQUAD1.SQU.  Hit any key to continue.", 192},
        {"no name table", true, false, true, "I Can't find SQDNAMES.STR.  Hit any key to continue.", 192},
        {"unreadable squad file", true, true, true, "I Can't read SQUAD1.SQU.  Hit any key to continue.", 192, "SQUAD1.SQU"},
        {"unreadable name table", true, true, true, "I Can't read SQDNAMES.STR.  Hit any key to continue.", 192,
         "SQDNAMES.STR"},
        {"no campaign", true, true, false, "No Valid Campaign Files Were Found!   Press any key.", 48},
    };
    for (const Case& c : cases) {
        for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(e.path());
        if (c.names) Put("SQDNAMES.STR", SquadronNamesBytes({"A", "B"}));
        if (c.campaign) Put("SQUAD1.CAM", CampaignBytes(OneFlight()));
        if (c.squadFile) Put("SQUAD1.SQU", SquadBytes(Squad(1, "Korea", 0, "X")));
        // Where the file cannot be made unreadable the case is left out, since the screen would
        // read it and show no message.
        if (*c.unreadable && !MakeUnreadable(c.unreadable)) continue;
        ui::ResetToolkit();
        ui::StartHeadless();
        Shell.AutoAnalyse = true;
        // With a campaign present, the message is reached through the remembered mission, which
        // shows that an error also ends the automatic analysis. The case without a campaign starts
        // with the flag off and takes the way through the list.
        Shell.RememberedMission = "SQUAD1.CAM";
        if (!c.campaign) Shell.AutoAnalyse = false;
        Shell.WorkPath = Shell.StartDirectory = dos::CurrentDir();
        EXPECT_TRUE(Run(RunCampaignSelection, {})) << c.what;
        int row = RowOf(c.text);
        ASSERT_GT(row, 0) << c.what;
        // find counts from 0 and AttrAt from column 1, hence the + 1.
        EXPECT_EQ(ui::AttrAt(row, static_cast<int>(ui::ScreenRow(row).find(c.text)) + 1), c.colour) << c.what;
        EXPECT_FALSE(ScreenHas("Select a Campaign")) << c.what;
        // A single key has to be enough. If the screen asked for another, the plain call would
        // throw and fail the test.
        ui::QueueKeys({'x'});
        RunCampaignSelection();  // again: the same message, dismissed by any key
        EXPECT_FALSE(Shell.AutoAnalyse) << c.what;
        EXPECT_EQ(Shell.WorkPath, dos::CurrentDir()) << c.what;
        EXPECT_EQ(Shell.ActiveSource, Source::None) << c.what;
    }
}

TEST_F(Selection, RememberedCampaignIsAnalysedWithoutAList) {
    Campaign("SQUAD1.CAM", Squad(0, "Kuwait", 4, "HARBI"));
    Campaign("SQUAD2.CAM", Squad(1, "Korea", 4, "OTHER"));
    Shell.AutoAnalyse = true;
    // The remembered campaign is the second in the directory, so an analysis that just took the
    // first file would show SQUAD1.CAM here.
    Shell.RememberedMission = "SQUAD2.CAM";
    Run(RunCampaignSelection, {});
    EXPECT_FALSE(ScreenHas("Select a Campaign"));
    EXPECT_FALSE(Shell.AutoAnalyse);
    EXPECT_EQ(Mission.ChosenMissionFile, "SQUAD2.CAM");
    EXPECT_EQ(Mission.MissionDescription, "The Juvats led by Col. Other" + kZ + " are fighting in Korea.");
    EXPECT_EQ(Shell.ActiveSource, Source::Campaign);
}

// A repeated analysis of a file that has gone or changed size reads nothing.
TEST_F(Selection, ReanalysisOfAVanishedOrResizedFile) {
    struct Case {
        bool campaign;
        const char* file;
        int size;  // -1: deleted
        std::string text;
    } cases[] = {
        {true, "SQUAD1.CAM", -1, "I Can't find SQUAD1.CAM.  Hit any key to continue."},
        {true, "SQUAD1.CAM", 1506, "SQUAD1.CAM is not a valid campaign file.  Hit any key to continue."},
        {false, "REDFL1.FLA", 11828, "REDFL1.FLA is not a valid Red Flag file.  Hit any key to continue."},
        {false, "REDFL1.FLA", -1, "I Can't find REDFL1.FLA.  Hit any key to continue."},
        {true, "SQUAD1.CAM", 0, "SQUAD1.CAM is not a valid campaign file.  Hit any key to continue."},
        {false, "REDFL1.FLA", 0, "REDFL1.FLA is not a valid Red Flag file.  Hit any key to continue."},
    };
    for (const Case& c : cases) {
        ui::ResetToolkit();
        ui::StartHeadless();
        ResetMission();
        // A marker in the loaded mission. It must still be 3 after the refusal, which shows that
        // the size was checked before anything was read into the mission.
        Mission.FlightCount = 3;
        Mission.ChosenMissionFile = c.file;
        Shell.ActiveSource = c.campaign ? Source::Campaign : Source::RedFlag;
        std::filesystem::remove(dir_ + "/" + c.file);
        // Size -1 leaves the file deleted, while 0 makes one that exists but is empty. The first
        // is reported as not found, the second as not valid.
        if (c.size >= 0) Put(c.file, std::string(static_cast<size_t>(c.size), '\x01'));
        EXPECT_TRUE(Run(c.campaign ? RunCampaignAnalysis : RunRedFlagAnalysis, {})) << c.file;
        EXPECT_GT(RowOf(c.text), 0) << c.text;
        EXPECT_EQ(Mission.FlightCount, 3);
        ui::QueueKeys({' '});
        (c.campaign ? RunCampaignAnalysis : RunRedFlagAnalysis)();
        EXPECT_EQ(Report.ReportLineCount(), 0) << "no report was made";
    }
}

TEST_F(Selection, RefusedMissionBodyShowsWhy) {
    MissionDesc m = OneFlight();
    // Changes one place in the finished file so that its flight count reads 7, over the limit of
    // 4. The size stays right, so it is the reading of the body that refuses the file, not the
    // size check.
    m.pokes = {{11290, 7}};
    Put("SQUAD1.CAM", CampaignBytes(m));
    Mission.ChosenMissionFile = "SQUAD1.CAM";
    EXPECT_TRUE(Run(RunCampaignAnalysis, {}));
    EXPECT_GT(RowOf("SQUAD1.CAM holds more than 4 flights.  Hit any key."), 0);
    EXPECT_EQ(Shell.ActiveSource, Source::None);
}

// A remembered mission that is gone, or of the other kind, leaves the menu command its screens.
TEST_F(Selection, StaleRememberedMissionShowsTheScreens) {
    Campaign("SQUAD1.CAM", Squad(1, "Korea", 2, "KOWALSKI"));
    Put("REDFL1.FLA", RedFlagBytes(OneFlight(), true));
    Put("REDFL1.SQU", SquadBytes(Squad(0, "Korea", 1, "MADSEN")));
    // Two names belong to files that are not there and two to files of the other kind that are.
    // All four must lead to the list without a message, because the user has asked for the screen
    // and not for that file.
    struct Case {
        const char* remembered;
        bool campaign;
        const char* title;
    } cases[] = {{"SQUAD9.CAM", true, "Select a Campaign"},
                 {"REDFL1.FLA", true, "Select a Campaign"},
                 {"GONE.FLA", false, "Select a Squad"},
                 {"SQUAD1.CAM", false, "Select a Squad"}};
    for (const Case& c : cases) {
        ui::ResetToolkit();
        ui::StartHeadless();
        Shell.AutoAnalyse = true;
        Shell.RememberedMission = c.remembered;
        EXPECT_TRUE(Run(c.campaign ? RunCampaignSelection : RunRedFlagSelection, {})) << c.remembered;
        EXPECT_TRUE(ScreenHas(c.title)) << c.remembered;
        EXPECT_FALSE(ScreenHas("Hit any key")) << c.remembered;
        // The flag is used up even though nothing was analysed; left on, it would try the stale
        // name again at the next command.
        EXPECT_FALSE(Shell.AutoAnalyse) << c.remembered;
        EXPECT_EQ(Shell.ActiveSource, Source::None) << c.remembered;
    }
}

// ---- Red Flag

class RedFlag : public Selection {
protected:
    // A Red Flag mission flown by a squad has a squad file beside it. Its name comes from
    // CompanionFileName, and several missions can share one: ALPHA1A.FLA and ALPHA1B.FLA both use
    // ALPHA1.SQU.
    void SquadMission(const std::string& name, const SquadDesc& s, int size = 0) {
        MissionDesc m = OneFlight();
        m.size = size;
        Put(name, RedFlagBytes(m, true));
        Put(CompanionFileName(name, ".SQU"), SquadBytes(s));
    }
    // A template has no squad file. It gets three aircraft where a squad mission gets two, so the
    // total tells which of them was analysed.
    void Template(const std::string& name, int size = 0) {
        MissionDesc m = OneFlight(3);
        m.size = size;
        Put(name, RedFlagBytes(m, false));
    }
};

// With no squad mission in the directory there is nothing to choose between, so the form for the
// flight type is skipped. The country in the description follows the extension: KFM gives Kuwait
// and JFM gives Japan.
TEST_F(RedFlag, OnlyTemplatesGoStraightToTheirList) {
    Template("MISSION1.KFM");
    // Given the size 1496 to show that it is accepted as well; the 1500 of the next file is not.
    Template("MISSION2.JFM", 1496);
    Template("MISSION3.XFM", 1500);
    Run(RunRedFlagSelection, {});
    EXPECT_FALSE(ScreenHas("Flight Type To Analyze:"));
    EXPECT_TRUE(ScreenHas("Select a Red Flag Mission."));
    // window 2 here: frame from row 4, columns 29 to 58
    EXPECT_EQ(RowOf("Select a Red Flag Mission."), 5);
    EXPECT_EQ(RowOf("MISSION1.KFM"), 7);
    EXPECT_EQ(ui::ScreenRow(4)[28], '\xDA');
    EXPECT_EQ(ui::ScreenRow(4)[57], '\xBF');
    const std::string kuwait = "  This mission was developed in Kuwait.";
    // The blank added to the comparison makes sure the sentence ends there and does not run on
    // into other text.
    EXPECT_EQ(InfoLine().substr(0, kuwait.size() + 1), kuwait + " ");

    struct Case {
        std::vector<int> keys;
        std::string info;
    } cases[] = {{{Down}, "  This mission was developed in Japan."},
                 {{Down, Down}, " THIS IS NOT A VALID FALCON 3.01(.1) RED FLAG FILE!"}};
    for (const Case& c : cases) {
        ui::ResetToolkit();
        ui::StartHeadless();
        ui::SETINFO(25, 1, 80, 176);
        Run(RunRedFlagSelection, c.keys);
        EXPECT_EQ(InfoLine().substr(0, c.info.size() + 1), c.info + " ");
    }
}

TEST_F(RedFlag, InvalidTemplateIsListedAndAnalysesNothing) {
    Template("MISSION3.XFM", 1500);
    // An invalid template can be highlighted and chosen, but Enter then returns without an
    // analysis, a message or a request for another key.
    EXPECT_FALSE(Run(RunRedFlagSelection, {Enter}));
    EXPECT_EQ(Shell.ActiveSource, Source::None);
    EXPECT_EQ(Mission.ChosenMissionFile, "");
    EXPECT_EQ(Report.ReportLineCount(), 0);
}

// A mission file of 0 bytes is one of no valid size: its template is listed with the invalid
// file's description, and a campaign emptied after it was listed is refused as not valid.
TEST_F(RedFlag, EmptyFilesAreNotValidOnes) {
    Put("MISSION5.KFM", "");
    Run(RunRedFlagSelection, {});
    EXPECT_TRUE(ScreenHas("MISSION5.KFM"));
    const std::string invalid = " THIS IS NOT A VALID FALCON 3.01(.1) RED FLAG FILE!";
    EXPECT_EQ(InfoLine().substr(0, invalid.size() + 1), invalid + " ");

    Put("SQUAD1.CAM", CampaignBytes(OneFlight()));
    Put("SQUAD1.SQU", SquadBytes(Squad(1, "Korea", 2, "KOWALSKI")));
    ui::ResetToolkit();
    ui::StartHeadless();
    // The action runs while the list is up and before the Enter is handled. The file was good when
    // it was listed and is empty when it is opened, so the size has to be tested a second time.
    ui::QueueAction([&] { Put("SQUAD1.CAM", ""); });
    EXPECT_TRUE(Run(RunCampaignSelection, {Enter}));
    EXPECT_GT(RowOf("SQUAD1.CAM is not a valid campaign file.  Hit any key to continue."), 0) << ui::ScreenText();
    EXPECT_EQ(Shell.ActiveSource, Source::None);
}

TEST_F(RedFlag, ChoiceFormWhenBothKindsArePresent) {
    SquadMission("REDFL1.FLA", Squad(0, "Korea", 1, "MADSEN"));
    Template("MISSION1.KFM");
    Run(RunRedFlagSelection, {});
    // Index 7 is column 8, where the text of the form begins.
    EXPECT_EQ(ui::ScreenRow(6).substr(7, 43), "                    Flight Type To Analyze:");
    // The diamond, character 4 of code page 437, marks the squad missions as the choice offered
    // first.
    EXPECT_EQ(ui::ScreenRow(7).substr(7, 45), "                   (\x04) Red Flag SQUAD Mission");
    EXPECT_EQ(ui::ScreenRow(8).substr(7, 48), "                   ( ) Red Flag TEMPLATE Mission");
    EXPECT_EQ(InfoLine().substr(0, 37), "  Enter choice.  ESCAPE key to exit. ");
    const std::pair<int, std::string> notes[] = {
        {10, "In the current directory there are two types of Red Flag Missions;"},
        {11, "these are SQUAD assignments to Red Flag missions as well as the "},
        {12, "Red Flag mission TEMPLATES themselves. "},
        {14, "See the documentation for an explanation of the difference.  If"},
        {15, "you are not sure which to pick, try the SQUAD Missions first."},
    };
    for (const auto& [row, line] : notes) EXPECT_EQ(ui::ScreenRow(row).substr(7, line.size()), line) << row;
    // window 9: frame rows 4 to 17, columns 6 to 75
    EXPECT_EQ(ui::ScreenRow(4)[5], '\xDA');
    EXPECT_EQ(ui::ScreenRow(4)[74], '\xBF');
    EXPECT_EQ(ui::ScreenRow(17)[5], '\xC0');
    EXPECT_EQ(ui::AttrAt(10, 40), 48);

    // Enter alone takes the squad missions, one Down the templates, and a second Down comes round
    // to the squad missions again. The list that opens tells which was taken.
    struct Case {
        std::vector<int> keys;
        const char* listTitle;
    } cases[] = {{{Down, Down, Enter}, "Select a Squad"},
                 {{Down, Enter}, "Select a Red Flag Mission."},
                 {{Enter}, "Select a Squad"}};
    for (const Case& c : cases) {
        ui::ResetToolkit();
        ui::StartHeadless();
        Run(RunRedFlagSelection, c.keys);
        EXPECT_TRUE(ScreenHas(c.listTitle)) << c.listTitle;
        EXPECT_FALSE(ScreenHas("Flight Type To Analyze:"));
    }
    ui::ResetToolkit();
    ui::StartHeadless();
    // Esc leaves the form at once: no list follows and the source stays None.
    EXPECT_FALSE(Run(RunRedFlagSelection, {Esc}));
    EXPECT_FALSE(ScreenHas("Flight Type To Analyze:"));
    EXPECT_EQ(Shell.ActiveSource, Source::None);
}

// The diamond stands between the brackets of the line chosen.
TEST_F(RedFlag, ChoiceFormMarkFollowsUpAndDown) {
    SquadMission("REDFL1.FLA", Squad(0, "Korea", 1, "MADSEN"));
    Template("MISSION1.KFM");
    struct Case {
        std::vector<int> keys;
        char squadLine, templateLine;
    } cases[] = {{{}, '\x04', ' '}, {{Down}, ' ', '\x04'}, {{Down, Down}, '\x04', ' '},
                 {{ui::Key::Up}, ' ', '\x04'}};
    for (const Case& c : cases) {
        ui::ResetToolkit();
        ui::StartHeadless();
        Run(RunRedFlagSelection, c.keys);
        // The text starts at index 7 and has 19 blanks and a bracket before the mark: 7 + 19 + 1 =
        // 27.
        EXPECT_EQ(ui::ScreenRow(7)[27], c.squadLine) << c.keys.size();
        EXPECT_EQ(ui::ScreenRow(8)[27], c.templateLine) << c.keys.size();
    }
}

TEST_F(RedFlag, SquadDescriptions) {
    SquadMission("ALPHA1A.FLA", Squad(2, "Japan", 3, "TANAKA"));
    Put("ALPHA1B.FLA", RedFlagBytes(OneFlight(), true));  // shares ALPHA1.SQU
    // Neither the theatre nor the rank is known. Unlike a campaign, the mission is still listed;
    // the title is left out and the text says that no theatre is assigned.
    SquadMission("BRAVO1.FLA", Squad(1, "Nowhere", 9, "LEE"));
    // A negative squadron number keeps the mission off the list. Its line stays blank at the end,
    // which is where four Downs lead and why the last case expects an empty description.
    SquadMission("NEGATI.FLA", Squad(-1, "Korea", 0, "GONE"));
    // A file of the wrong size is listed with the text for invalid files, where a campaign of a
    // wrong size would be dropped.
    SquadMission("ODDSIZE.FLA", Squad(1, "Korea", 0, "ODD"), 1504);
    struct Case {
        std::vector<int> keys;
        std::string info;
    } cases[] = {
        {{}, " TheWild Weasels led by Lt. Col. Tanaka" + kZ + "are assigned to the Kurile Islands."},
        {{Down}, " TheWild Weasels led by Lt. Col. Tanaka" + kZ + "are assigned to the Kurile Islands."},
        {{Down, Down}, " TheJuvats led by Lee" + kZ + "are not assigned to a theatre."},
        {{Down, Down, Down}, " THIS IS NOT A VALID FALCON 3.01(.1) RED FLAG FILE!"},
        {{Down, Down, Down, Down}, ""},
    };
    for (const Case& c : cases) {
        ui::ResetToolkit();
        ui::StartHeadless();
        ui::SETINFO(25, 1, 80, 176);
        Run(RunRedFlagSelection, c.keys);
        // Compares the full row, so the shorter texts, and the empty one above all, must have
        // wiped what stood there before.
        EXPECT_EQ(InfoLine(), c.info + std::string(80 - c.info.size(), ' ')) << c.keys.size();
    }
    EXPECT_FALSE(ScreenHas("NEGATI.FLA"));
    EXPECT_EQ(RowOf("Select a Squad"), 4);
    EXPECT_EQ(RowOf("ALPHA1A.FLA"), 6);
    EXPECT_EQ(ui::ScreenRow(3)[28], '\xDA');
    EXPECT_EQ(ui::ScreenRow(3)[48], '\xBF');
    EXPECT_TRUE(ScreenHas("ODDSIZE.FLA"));

    ui::ResetToolkit();
    ui::StartHeadless();
    // Three Downs reach ODDSIZE.FLA, the fourth line, after the two ALPHA1 missions and
    // BRAVO1.FLA.
    EXPECT_FALSE(Run(RunRedFlagSelection, {Down, Down, Down, Enter}));
    EXPECT_EQ(Shell.ActiveSource, Source::None) << "a file of the wrong size analyses nothing";
}

// The same faults as for campaigns, now met on the way to the squad list. With just one kind of
// mission present the form does not come first, so the message appears without a key.
TEST_F(RedFlag, Messages) {
    struct Case {
        const char* what;
        bool squadFile, names, mission;
        std::string text;
        int colour;
        const char* unreadable = "";  // there, but it cannot be read
    } cases[] = {
        {"no squad file", false, true, true, "I Can't find REDFL1.SQU.  Hit any key to continue.", 192},
        {"no name table", true, false, true, "I Can't find SQDNAMES.STR.  Hit any key to continue.", 192},
        {"unreadable squad file", true, true, true, "I Can't read REDFL1.SQU.  Hit any key to continue.", 192, "REDFL1.SQU"},
        {"unreadable name table", true, true, true, "I Can't read SQDNAMES.STR.  Hit any key to continue.", 192,
         "SQDNAMES.STR"},
        {"no Red Flag file", true, true, false, "No Valid Red Flag Files Were Found!   Press any key.", 48},
    };
    for (const Case& c : cases) {
        for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(e.path());
        if (c.names) Put("SQDNAMES.STR", SquadronNamesBytes({"A", "B"}));
        if (c.mission) Put("REDFL1.FLA", RedFlagBytes(OneFlight(), true));
        if (c.squadFile) Put("REDFL1.SQU", SquadBytes(Squad(1, "Korea", 0, "X")));
        // Leaves the case out where the file stays readable, as no message would come then.
        if (*c.unreadable && !MakeUnreadable(c.unreadable)) continue;
        ui::ResetToolkit();
        ui::StartHeadless();
        EXPECT_TRUE(Run(RunRedFlagSelection, {})) << c.what;
        int row = RowOf(c.text);
        ASSERT_GT(row, 0) << c.what;
        EXPECT_EQ(ui::AttrAt(row, static_cast<int>(ui::ScreenRow(row).find(c.text)) + 1), c.colour) << c.what;
        EXPECT_FALSE(ScreenHas("Select a Squad")) << c.what;
        EXPECT_EQ(Shell.WorkPath, dos::CurrentDir()) << c.what;
    }
}

TEST_F(RedFlag, AnalysisAfterACampaignHasNoSquadronLine) {
    Campaign("SQUAD1.CAM", Squad(1, "Korea", 2, "KOWALSKI"));
    SquadMission("REDFL1.FLA", Squad(0, "Korea", 1, "MADSEN"));
    // The timing report is the one that names the squadron, so the search for "led by" has
    // something to find after the campaign and would catch it if it stayed on.
    Settings.ReportKind = {3, "Timing"};
    Run(RunCampaignSelection, {Enter});
    ASSERT_EQ(Shell.ActiveSource, Source::Campaign);
    EXPECT_TRUE(ReportHas("led by")) << "the campaign's timing report names its squadron";

    ui::ResetToolkit();
    ui::StartHeadless();
    Run(RunRedFlagSelection, {Enter});
    EXPECT_EQ(Shell.ActiveSource, Source::RedFlag);
    EXPECT_EQ(Mission.ChosenMissionFile, "REDFL1.FLA");
    EXPECT_EQ(Shell.RememberedMission, "REDFL1.FLA");
    // The campaign's description has to be cleared here, or the Red Flag report would name a
    // squadron that does not fly the mission.
    EXPECT_EQ(Mission.MissionDescription, "");
    EXPECT_EQ(Mission.F16Count, 2);
    EXPECT_FALSE(ReportHas("led by"));
}

TEST_F(RedFlag, RememberedMissionIsAnalysedWithoutAScreen) {
    SquadMission("REDFL1.FLA", Squad(0, "Korea", 1, "MADSEN"));
    Template("MISSION1.KFM");
    Shell.AutoAnalyse = true;
    // Both kinds are present, which would normally bring up the form. The remembered template
    // skips the form and the list, and the total of three aircraft proves that it was the template
    // that was read.
    Shell.RememberedMission = "MISSION1.KFM";
    Mission.MissionDescription = "old";
    Run(RunRedFlagSelection, {});
    EXPECT_FALSE(ScreenHas("Flight Type To Analyze:"));
    EXPECT_FALSE(Shell.AutoAnalyse);
    EXPECT_EQ(Mission.ChosenMissionFile, "MISSION1.KFM");
    EXPECT_EQ(Mission.MissionDescription, "");
    EXPECT_EQ(Shell.ActiveSource, Source::RedFlag);
    EXPECT_EQ(Mission.AircraftTotal, 3);
}

// A newly chosen file that is refused leaves the mission still loaded in charge: its name,
// the remembered name and its description, so that a re-analysis reads it again.
TEST_F(RedFlag, RefusedChoiceKeepsTheMissionStillLoaded) {
    Campaign("SQUAD1.CAM", Squad(1, "Korea", 2, "KOWALSKI"));
    MissionDesc five = OneFlight();
    // Makes the flight count read 5, one over the limit. The file keeps a valid size, so it is
    // listed and can be chosen, and is refused only when its body is read.
    five.pokes = {{1040, 5}};
    Put("REDFL1.FLA", RedFlagBytes(five, true));
    Put("REDFL1.SQU", SquadBytes(Squad(0, "Korea", 1, "MADSEN")));
    Run(RunCampaignSelection, {Enter});
    ASSERT_EQ(Shell.ActiveSource, Source::Campaign);
    // Kept for the comparison below, because the refused choice must not leave the description
    // cleared or changed.
    const std::string description = Mission.MissionDescription;

    ui::ResetToolkit();
    ui::StartHeadless();
    // Enter picks the only Red Flag file and the blank dismisses the message, after which the
    // screen returns by itself.
    EXPECT_FALSE(Run(RunRedFlagSelection, {Enter, ' '})) << "the refusal's box, dismissed";
    EXPECT_EQ(Mission.ChosenMissionFile, "SQUAD1.CAM");
    EXPECT_EQ(Shell.RememberedMission, "SQUAD1.CAM");
    EXPECT_EQ(Mission.MissionDescription, description);
    EXPECT_EQ(Shell.ActiveSource, Source::Campaign);

    ui::ResetToolkit();
    ui::StartHeadless();
    // True because the viewer is open and waiting for a key. The title with SQUAD1.CAM shows that
    // the analysis went by the name that was kept.
    EXPECT_TRUE(Run(RunCampaignAnalysis, {})) << "the re-analysis reads the campaign again";
    EXPECT_FALSE(ScreenHas("Hit any key"));
    EXPECT_TRUE(ScreenHas("Fuel Required for SQUAD1.CAM"));
}

}  // namespace
