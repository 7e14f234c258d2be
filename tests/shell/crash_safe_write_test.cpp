// Every file the program replaces survives a SIGKILL at any point of its write: afterwards it
// holds the old content or the new one, never a mix.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "files/file_utils.h"
#include "fixture.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "reports/save_load.h"
#include "reports/work_file.h"
#include "shell/reset_all.h"
#include "state/settings_file.h"
#include "shell/shell.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {

// Forks a writer that replaces one file over and over, kills it after a random delay and compares
// what is left with two known contents. Each test works out the expected bytes of both variants
// first, then hands the shared kill loop a callback that writes variant 0 or 1 through the
// program's own code. The callback's index must select the same variant as the expected bytes, or
// the loop's first check fails.
std::vector<std::string> ManyLines(char c, int count) {
    return std::vector<std::string>(static_cast<size_t>(count), std::string(70, c));
}

// Writes variant 0 once, then, in a child killed after a random delay, writes variants 1 and 0
// in turn as fast as it can; the file must be one of the two every time.
void KillDuringWrites(const TempGameDir& dir, const std::string& file, const std::string (&variants)[2],
                      const std::function<void(int)>& write, int rounds = 80) {
    write(0);
    ASSERT_EQ(dir.Read(file), variants[0]);
    // The fixed seed gives the same sequence of delays, 0 to 4000 microseconds, on each run; where
    // the kill lands still depends on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, 4000);
    int mixes = 0;
    for (int round = 0; round < rounds; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the test code it shares
            // with the parent. Starting at 1, it writes variants 1, 0, 1 and so on.
            for (int i = 1;; ++i) write(i & 1);
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure it has ended before the file is read.
        waitpid(child, &status, 0);
        std::string now = dir.Read(file);
        if (now != variants[0] && now != variants[1]) ++mixes;
    }
    EXPECT_EQ(mixes, 0) << file;
}

class CrashSafeWrite : public ::testing::Test {
protected:
    TempGameDir dir;
    void SetUp() override {
        // The temporary directory, a member, exists before this runs. WorkPath is set last, so the
        // reset cannot undo it.
        ui::StartHeadless();
        ResetAll();
        Shell.WorkPath = ui::CURDIR();
    }
};

TEST_F(CrashSafeWrite, WorkFile) {
    const std::vector<std::string> lines[2] = {ManyLines('a', 3000), ManyLines('b', 2500)};
    const std::string bytes[2] = {text::JoinCrLf(lines[0]), text::JoinCrLf(lines[1])};
    KillDuringWrites(dir, kWorkFileName, bytes, [&](int v) { WriteWorkFile(lines[v]); });
}

TEST_F(CrashSafeWrite, SettingsFile) {
    const std::string paths[2] = {"C:\\FALCON3\\BACKUP", std::string(3000, 'P')};
    std::string bytes[2];
    for (int v = 0; v < 2; ++v) {
        // The expected bytes come from the global settings, so the path must be set before the
        // lines are made. The loop leaves variant 1 set, which is why the callback sets it again.
        Settings.BackupPath = paths[v];
        bytes[v] = text::JoinCrLf(SettingsFileLines());
    }
    KillDuringWrites(dir, "TANKPLOT.CFG", bytes, [&](int v) {
        Settings.BackupPath = paths[v];
        WriteSettings();
    });
}

TEST_F(CrashSafeWrite, SavedReport) {
    const std::vector<std::string> lines[2] = {ManyLines('a', 390), ManyLines('b', 380)};
    const std::string bytes[2] = {text::JoinCrLf(lines[0]), text::JoinCrLf(lines[1])};
    Shell.ActiveSource = Source::Campaign;
    KillDuringWrites(dir, "KILL.SAV", bytes, [&](int v) {
        // The work file is the input here; only KILL.SAV is checked. The name and Enter (13) are
        // queued anew for each save.
        dir.Write(kWorkFileName, bytes[v]);
        ui::ResetToolkit();
        ui::QueueText("KILL");
        ui::QueueKeys({13});
        SaveReport();
    });
}

TEST_F(CrashSafeWrite, BatchFile) {
    dir.Write("FALCON3.EXE", "MZ");
    Shell.SelectedProgram = "Falcon3";
    const std::string tails[2] = {"/S ", "/" + std::string(4000, 'X') + " "};
    std::string bytes[2];
    for (int v = 0; v < 2; ++v) {
        Shell.CommandLine = tails[v];
        bytes[v] = text::JoinCrLf(BatchFileLines());
    }
    KillDuringWrites(dir, "TANKTEMP.BAT", bytes, [&](int v) {
        Shell.CommandLine = tails[v];
        ui::ResetToolkit();
        try {
            // ProgramEnded is caught so that the child can go on to its next write.
            RunProgram();
        } catch (const ui::ProgramEnded&) {
        }
        dos::StuffKeyboard("");
    });
}

TEST_F(CrashSafeWrite, BackupCopy) {
    std::filesystem::create_directories(dir.path + "/A");
    std::filesystem::create_directories(dir.path + "/B");
    std::filesystem::create_directories(dir.path + "/BACKUP");
    // The second variant is shorter, so overwriting in place without truncating would leave 100000
    // bytes of 'a' after the 'b's and count as a mix.
    const std::string bytes[2] = {std::string(300000, 'a'), std::string(200000, 'b')};
    dir.Write("A/SQUAD1.CAM", bytes[0]);
    dir.Write("B/SQUAD1.CAM", bytes[1]);
    KillDuringWrites(dir, "BACKUP/SQUAD1.CAM", bytes, [&](int v) {
        std::string source = dir.path + (v ? "/B/SQUAD1.CAM" : "/A/SQUAD1.CAM");
        std::string destination = dir.path + "/BACKUP/";
        ui::ResetToolkit();
        CopyFiles(source, destination);
    });
}

}  // namespace
