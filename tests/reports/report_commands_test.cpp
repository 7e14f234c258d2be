#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/fuel_reports.h"
#include "analysis/timing_report.h"
#include "reports/report_commands.h"
#include "lib/gamefile_writer.h"
#include "analysis/report_fixture.h"
#include "reports/work_file.h"
#include "ui/screen.h"

namespace {

class ReportCommands : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        Mission.ChosenMissionFile = "SQUAD1.CAM";
        Mission.FlightCount = 1;
        Mission.AircraftTotal = 1;
        SetRoute(1, 1, {{0, 0, 80 * 100, 0, 9}, {5200, 0, 8000, 450, 1}});
        SetAircraft(1, 22113, 22.0f, 6950.0f);
        Mission.AircraftType[1][1] = 3;
        Mission.F16Count = 1;
    }

    static std::string WorkFile() {
        std::ifstream in(kWorkFileName, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Runs a command that ends in the viewer; Enter leaves it.
    static void RunToViewer(void (*command)()) {
        ui::QueueKeys({13});
        command();
    }

};

}  // namespace

TEST_F(ReportCommands, EachKindWritesItsReportAndShowsIt) {
    const struct {
        const char* kind;
        bool campaign;
        std::vector<std::string> (*build)();
    } cases[] = {
        {"Summary", true, BuildCampaignSummaryReport},
        {"Summary", false, BuildRedFlagSummaryReport},
        {"Detailed", false, BuildRedFlagDetailedReport},
        {"Timing", true, BuildTimingReport},
        {"Timing", false, BuildTimingReport},
    };
    for (const auto& c : cases) {
        Settings.ReportKind.name = c.kind;
        ui::QueueKeys({13});
        WriteReportOfKind(c.campaign);
        EXPECT_EQ(WorkFile(), text::JoinCrLf(c.build())) << c.kind << c.campaign;
        EXPECT_EQ(Report.ReportLineCount(), static_cast<int>(c.build().size())) << c.kind;
        EXPECT_EQ(ui::QueuedKeyCount(), 0u) << c.kind;
    }
}

TEST_F(ReportCommands, UnknownKindDoesNothing) {
    Settings.ReportKind.name = "summary";
    WriteReportOfKind(true);
    EXPECT_FALSE(std::filesystem::exists(kWorkFileName));
}

TEST_F(ReportCommands, CampaignDetailedPrintsTheMissionText) {
    ASSERT_TRUE(gamefile::WriteBytes("squad1.mtv", gamefile::TextFileBytes({"Strike the bridge.", "second line"})));
    RunToViewer(WriteCampaignDetailedReport);
    EXPECT_EQ(WorkFile(), text::JoinCrLf(BuildCampaignDetailedReport("Strike the bridge.")));
    EXPECT_EQ(Report.ReportLines.at(5), "Strike the bridge.");
}

TEST_F(ReportCommands, CampaignDetailedWithoutItsMissionTextKeepsThePreviousReport) {
    ASSERT_TRUE(gamefile::WriteBytes(kWorkFileName, "earlier report\r\n"));
    EXPECT_THROW(WriteCampaignDetailedReport(), ui::KeysExhausted);  // waiting in the message box
    EXPECT_NE(ui::ScreenText().find("I Can't find SQUAD1.MTV.  Hit any key to continue."), std::string::npos);
    EXPECT_EQ(WorkFile(), "earlier report\r\n");

    ui::ResetToolkit();
    ui::QueueKeys({'x'});
    WriteCampaignDetailedReport();
    EXPECT_EQ(ui::QueuedKeyCount(), 0u);
    EXPECT_EQ(WorkFile(), "earlier report\r\n");
}
