#include <gtest/gtest.h>
#include <sys/wait.h>

#include "fixture.h"
#include "platform/batch.h"

namespace {

// A native script that appends its name and arguments to log.txt.
void WriteLogger(const TempGameDir& dir, const std::string& name, const std::string& tag) {
    dir.Write(name, "#!/bin/sh\necho \"" + tag + " $*\" >> \"" + dir.path + "/log.txt\"\n");
    ::chmod((dir.path + "/" + name).c_str(), 0755);
}

struct PathOverride {
    std::string old;
    explicit PathOverride(const std::string& path) : old(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathOverride() { ::setenv("PATH", old.c_str(), 1); }
};

int RunBatch(const TempGameDir& dir, const std::string& lines, std::string& out) {
    dir.Write("TEST.BAT", lines);
    testing::internal::CaptureStdout();
    const int status = batch::RunBatchFile(dir.path + "/TEST.BAT");
    out = testing::internal::GetCapturedStdout();
    return status;
}

TEST(Batch, EchoRemClsAndCall) {
    TempGameDir dir;
    WriteLogger(dir, "falcon3.exe", "falcon");
    std::string out;
    EXPECT_EQ(RunBatch(dir, "@Echo Off\r\nREM a remark\r\nrem another\r\nCALL Falcon3 /x\r\nCLS\r\necho done\r\n", out),
              0);
    EXPECT_EQ(out, "done\n") << "remarks and commands are not echoed, CLS writes nothing to a file";
    EXPECT_EQ(dir.Read("log.txt"), "falcon /x\n");

    EXPECT_EQ(RunBatch(dir, "REM shown while echo is on\r\n@REM hidden\r\n", out), 0);
    EXPECT_EQ(out, "REM shown while echo is on\n");
}

TEST(Batch, ProgramsAreFoundAsDosFindsThem) {
    TempGameDir dir;
    WriteLogger(dir, "Tool.Com", "com");
    WriteLogger(dir, "TOOL.EXE", "exe");
    WriteLogger(dir, "other.exe", "other");
    dir.Write("INNER.BAT", "@echo off\r\nCALL other inner\r\n");
    std::string out;
    EXPECT_EQ(RunBatch(dir, "@echo off\r\ncall tool\r\nCALL TOOL.EXE\r\nCALL Inner\r\nCALL other after\r\n", out), 0);
    EXPECT_EQ(dir.Read("log.txt"), "com \nexe \nother inner\nother after\n")
        << ".COM before .EXE; a called batch file comes back";
}

TEST(Batch, MissingAndDosPrograms) {
    TempGameDir dir;
    dir.Write("GAME.EXE", std::string("MZ\x90\x00", 4));
    WriteLogger(dir, "NEXT.EXE", "next");
    std::string out;
    {
        PathOverride path(dir.path + "/nothing-here");
        EXPECT_EQ(RunBatch(dir, "@echo off\r\nCALL nosuch\r\nCALL game\r\nCALL next\r\n", out), 0);
    }
    EXPECT_EQ(out,
              "Bad command or file name\n"
              "GAME.EXE is a DOS program and needs DOSBox to run on Linux; install it with \"sudo apt-get "
              "install dosbox\".\n");
    EXPECT_EQ(dir.Read("log.txt"), "next \n") << "the batch file goes on";

    // With DOSBox on the PATH the program runs in it, the game directory as drive C.
    std::filesystem::create_directory(dir.path + "/bin");
    dir.Write("bin/dosbox", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" + dir.path + "/dosbox.txt\"\n");
    ::chmod((dir.path + "/bin/dosbox").c_str(), 0755);
    PathOverride path(dir.path + "/bin");
    EXPECT_EQ(RunBatch(dir, "@echo off\r\nCALL Game\r\n", out), 0);
    EXPECT_EQ(dir.Read("dosbox.txt"), "[-c]\n[mount c .]\n[-c]\n[c:]\n[-c]\n[GAME.EXE]\n[-c]\n[exit]\n");
}

TEST(Batch, TankplotLineStartsTheProgramAgain) {
    TempGameDir dir;
    WriteLogger(dir, "fake-tankplot", "again");
    WriteLogger(dir, "FALCON3.EXE", "falcon");
    dir.Write("TANKTEMP.BAT", "@Echo Off\r\nCALL Falcon3\r\nCLS\r\nTankplot /S /MENU \r\nCALL Falcon3\r\n");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        batch::SetSelfExecutable(dir.path + "/fake-tankplot");
        batch::RunBatchFile(dir.path + "/TANKTEMP.BAT");
        ::_exit(99);  // reached only when the new start failed
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("log.txt"), "falcon \nagain /S /MENU\n") << "nothing after the new start";
}

}  // namespace
