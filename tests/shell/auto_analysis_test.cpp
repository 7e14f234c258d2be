/*
 * Runs the shell headless in a temporary game directory whose TANKPLOT.CFG names a mission file,
 * and checks whether that mission is analysed without being picked from a menu. Files must be
 * written before RunHeadless; the outcome is then read from the global Shell state and the text
 * screen that the run leaves behind.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "lib/gamefile_writer.h"
#include "state/state.h"

namespace {

// The mission name must land on the sixth line, so the empty lines before it count.
std::string ConfigRemembering(const std::string& mission) {
    return "\r\nHiFi/Complex\r\nSummary\r\n\r\n\r\n" + mission + "\r\n 5\r\n";
}

const char* const kNoSquad = "I Can't find SQUAD1.SQU.  Hit any key to continue.";

TEST(AutoAnalysis, RememberedCampaignIsAnalysedAtStart) {
    TempGameDir dir;
    dir.Write("TANKPLOT.CFG", ConfigRemembering("SQUAD1.CAM"));
    dir.Write("SQUAD1.CAM", gamefile::CampaignBytes({}));  // 11828 bytes; its squad file is missing
    ASSERT_EQ(RunHeadless({"/o"}, {}), -1);
    EXPECT_NE(ui::ScreenText().find(kNoSquad), std::string::npos) << "the campaign analysis ran";

    // The space answers the "Hit any key" prompt, so this run gets past the message that ended the
    // first one.
    ASSERT_EQ(RunHeadless({"/o"}, {' '}), -1);
    EXPECT_FALSE(Shell.AutoAnalyse) << "not asked again";
    EXPECT_EQ(ui::ScreenText().find(kNoSquad), std::string::npos);

    ASSERT_EQ(RunHeadless({"/o", "/s"}, {}), -1);
    EXPECT_EQ(ui::ScreenText().find(kNoSquad), std::string::npos) << "/S skips it";
    EXPECT_EQ(Trimmed(ui::ScreenRow(25)), " Tankplot 2.0: File Operations and Printing.");
}

TEST(AutoAnalysis, StartsStraightIntoTheRememberedCampaignsReport) {
    TempGameDir dir;
    WriteSampleCampaigns(dir);
    dir.Write("TANKPLOT.CFG", ConfigRemembering("SQUAD1.CAM"));
    ASSERT_EQ(RunHeadless({"/o"}, {}), -1);
    EXPECT_EQ(Shell.ActiveSource, Source::Campaign);
    EXPECT_NE(ui::ScreenText().find("Summary Analysis:  Fuel Required for SQUAD1.CAM"), std::string::npos);

    ASSERT_EQ(RunHeadless({"/o", "/s"}, {}), -1);
    // The run before left Campaign here, so None also shows that state does not carry over between
    // runs.
    EXPECT_EQ(Shell.ActiveSource, Source::None);
    EXPECT_EQ(Trimmed(ui::ScreenRow(1)), "  File  Analysis  Report  Utilities  Data  Model");
}

TEST(AutoAnalysis, RememberedRedFlagMissionByItsSize) {
    TempGameDir dir;
    dir.Write("TANKPLOT.CFG", ConfigRemembering("RF1.FLA"));
    dir.Write("RF1.FLA", gamefile::RedFlagBytes({}, true));
    ASSERT_EQ(RunHeadless({"/o"}, {}), -1);
    EXPECT_FALSE(Shell.AutoAnalyse);
    EXPECT_EQ(Shell.ActiveSource, Source::RedFlag);
}

TEST(AutoAnalysis, MissingOrMisSizedFileIsPassedOver) {
    // 0 stands for no file at all, not an empty one; 11827 is one byte short of the 11828-byte
    // campaign.
    for (int size : {0, 100, 11827}) {
        TempGameDir dir;
        dir.Write("TANKPLOT.CFG", ConfigRemembering("SQUAD1.CAM"));
        if (size > 0) dir.Write("SQUAD1.CAM", std::string(static_cast<size_t>(size), '\0'));
        ASSERT_EQ(RunHeadless({"/o"}, {}), -1);
        EXPECT_TRUE(Shell.AutoAnalyse) << "checked again on the next pass";
        EXPECT_EQ(Shell.ActiveSource, Source::None);
        EXPECT_EQ(Trimmed(ui::ScreenRow(25)), " Tankplot 2.0: File Operations and Printing.") << size;
    }
}

}  // namespace
