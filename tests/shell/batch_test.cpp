#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/batch.h"
#include "platform/text.h"
#include "test_system.h"

namespace {

// A native script that appends its name and arguments to log.txt.
void WriteLogger(const TempGameDir& dir, const std::string& name, const std::string& tag) {
    dir.Write(name, "#!/bin/sh\necho \"" + tag + " $*\" >> \"" + dir.path + "/log.txt\"\n");
    SetMode((dir.path + "/" + name).c_str(), 0755);
}

struct PathOverride {
    std::string old;
    explicit PathOverride(const std::string& path) : old(std::getenv("PATH") ? std::getenv("PATH") : "") {
        SetEnv("PATH", path.c_str());
    }
    ~PathOverride() { SetEnv("PATH", old.c_str()); }
};

int RunBatch(const TempGameDir& dir, const std::string& lines, std::string& out) {
    dir.Write("TEST.BAT", lines);
    testing::internal::CaptureStdout();
    const int status = batch::RunBatchFile(dir.path + "/TEST.BAT");
    out = testing::internal::GetCapturedStdout();
    return status;
}

TEST(Batch, EchoRemClsAndCall) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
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

TEST(Batch, MissingAndDosPrograms) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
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
              "GAME.EXE is a DOS program and needs DOSBox to run on Linux;\n"
              "install it with \"sudo apt-get install dosbox\".\n");
    EXPECT_EQ(dir.Read("log.txt"), "next \n") << "the batch file goes on";
}

// The emulator: TANKPLOT_DOSBOX when set (a name on the PATH or a path), else dosbox, dosbox-x,
// dosbox-staging on the PATH in that order; run with the player's configuration but not its
// autoexec, drive C the game directory.
TEST(Batch, DosProgramsRunInTheEmulator) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
    const struct {
        std::vector<const char*> onPath;
        const char* variable;  // TANKPLOT_DOSBOX, nullptr: not set; "@" stands for the game directory
        const char* used;      // the fake emulator that ran, empty when none did
    } cases[] = {
        {{"dosbox", "dosbox-x", "dosbox-staging"}, nullptr, "dosbox"},
        {{"dosbox-staging", "dosbox-x"}, nullptr, "dosbox-x"},
        {{"dosbox-staging"}, nullptr, "dosbox-staging"},
        {{"dosbox", "mybox"}, "mybox", "mybox"},
        {{"dosbox"}, "@/emulators/box", "box"},
        {{"dosbox"}, "", "dosbox"},
        {{"dosbox"}, "nosuch", ""},
        {{"dosbox"}, "@/emulators/missing", ""},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        dir.Write("GAME.EXE", std::string("MZ\x90\x00", 4));
        std::filesystem::create_directory(dir.path + "/bin");
        std::filesystem::create_directory(dir.path + "/emulators");
        auto fake = [&dir](const std::string& where) {
            const std::string name = where.substr(where.rfind('/') + 1);
            dir.Write(where, "#!/bin/sh\n{ echo " + name + "; pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"" +
                                 dir.path + "/emulator.txt\"\n");
            SetMode((dir.path + "/" + where).c_str(), 0755);
        };
        for (const char* name : c.onPath) fake(std::string("bin/") + name);
        fake("emulators/box");
        std::string variable = c.variable ? c.variable : "";
        if (variable.starts_with("@")) variable = dir.path + variable.substr(1);
        if (c.variable) SetEnv("TANKPLOT_DOSBOX", variable.c_str());
        PathOverride path(dir.path + "/bin");
        std::string out;
        RunBatch(dir, "@echo off\r\nCALL Game /x\r\n", out);
        UnsetEnv("TANKPLOT_DOSBOX");
        if (*c.used) {
            EXPECT_EQ(dir.Read("emulator.txt"),
                      std::string(c.used) + "\n" + dir.path +
                          "\n[-noautoexec]\n[-c]\n[mount c .]\n[-c]\n[c:]\n[-c]\n[GAME.EXE /x]\n[-c]\n[exit]\n")
                << variable;
            EXPECT_EQ(out, "");
        } else {
            EXPECT_FALSE(dir.Has("emulator.txt")) << variable;
            EXPECT_EQ(out, "GAME.EXE is a DOS program and needs DOSBox to run on Linux;\nTANKPLOT_DOSBOX names \"" +
                               variable + "\", which cannot be run.\n");
        }
    }
}

// One lookup for CALL in a batch file and for the command run at exit (/NAME): DOS's order,
// .COM, .EXE, .BAT, then the bare name of a Linux program; the current directory before the
// PATH; letter case not mattering; a typed extension naming that file only.
TEST(Batch, ProgramLookupOrderForCallAndTheExitCommand) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
    struct File {
        const char* name;
        const char* tag;  // what it logs; "" a data file; a .BAT file calls "batlog", which logs "bat"
    };
    const struct {
        std::vector<File> files;
        const char* word;
        const char* ran;  // the tag logged, empty when nothing ran
    } cases[] = {
        {{{"Tool.Com", "com"}, {"TOOL.EXE", "exe"}, {"tool.bat", ""}, {"tool", "bare"}}, "TOOL", "com"},
        {{{"TOOL.EXE", "exe"}, {"TOOL.BAT", ""}, {"tool", "bare"}}, "tool", "exe"},
        {{{"TOOL.BAT", ""}, {"tool", "bare"}}, "Tool", "bat"},
        {{{"tool", "bare"}}, "TOOL", "bare"},
        {{{"TOOL.COM", "com"}, {"TOOL.EXE", "exe"}}, "TOOL.EXE", "exe"},
        {{{"TOOL.COM", "com"}}, "TOOL.BAT", ""},
        {{{"bin/TOOL.COM", "path com"}, {"TOOL.EXE", "exe"}}, "TOOL", "exe"},
        {{{"bin/tool", "path bare"}, {"TOOL", ""}}, "TOOL", "path bare"},
        {{{"bin/TOOL.BAT", ""}, {"bin/tool", "path bare"}}, "TOOL", "bat"},
        {{}, "TOOL", ""},
    };
    for (const auto& c : cases) {
        for (const bool atExit : {false, true}) {
            TempGameDir dir;
            std::filesystem::create_directory(dir.path + "/bin");
            WriteLogger(dir, "batlog", "bat");
            for (const File& f : c.files) {
                const std::string name = f.name;
                if (text::Upper(name).ends_with(".BAT")) dir.Write(name, "@echo off\r\nbatlog\r\n");
                else if (*f.tag) WriteLogger(dir, name, f.tag);
                else dir.Write(name, "data");
            }
            PathOverride path(dir.path + "/bin");
            std::string out;
            if (atExit) {
                dos::StuffKeyboard(std::string(c.word) + " \r");
                testing::internal::CaptureStdout();
                dos::RunStuffedText();
                out = testing::internal::GetCapturedStdout();
            } else {
                RunBatch(dir, "@echo off\r\nCALL " + std::string(c.word) + "\r\n", out);
            }
            const std::string expected = *c.ran ? std::string(c.ran) + " \n" : "";
            EXPECT_EQ(dir.Read("log.txt"), expected) << c.word << (atExit ? " at exit" : " in CALL");
            EXPECT_EQ(out, *c.ran ? "" : "Bad command or file name\n") << c.word;
        }
    }
    dos::StuffKeyboard("");
}

TEST(Batch, ACalledBatchFileComesBackOneRunWithoutCallDoesNot) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
    TempGameDir dir;
    WriteLogger(dir, "other.exe", "other");
    dir.Write("INNER.BAT", "@echo off\r\nCALL other inner\r\n");
    std::string out;
    EXPECT_EQ(RunBatch(dir, "@echo off\r\nCALL Inner\r\nCALL other after\r\nINNER\r\nCALL other never\r\n", out), 0);
    EXPECT_EQ(dir.Read("log.txt"), "other inner\nother after\nother inner\n");
}

// Batch files may call each other 16 deep: the file run first is at depth 0, the 16th nested
// call runs, the 17th is refused and its caller goes on.
TEST(Batch, NestingLimit) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
    const struct {
        int files;  // L1.BAT calls L2.BAT ... the last calls the logger "deepest"
        bool ran;
    } cases[] = {{1, true}, {2, true}, {17, true}, {18, false}, {25, false}};
    for (const auto& c : cases) {
        TempGameDir dir;
        WriteLogger(dir, "deepest", "deepest");
        WriteLogger(dir, "after", "after");
        for (int i = 1; i <= c.files; ++i)
            dir.Write("L" + std::to_string(i) + ".BAT",
                      "@echo off\r\nCALL " + (i < c.files ? "L" + std::to_string(i + 1) : std::string("deepest")) +
                          "\r\nCALL after\r\n");
        testing::internal::CaptureStdout();
        batch::RunBatchFile(dir.path + "/L1.BAT");
        const std::string out = testing::internal::GetCapturedStdout();
        const int afters = c.ran ? c.files : 17;  // each file that ran goes on after its call
        std::string expected = c.ran ? "deepest \n" : "";
        for (int i = 0; i < afters; ++i) expected += "after \n";
        EXPECT_EQ(dir.Read("log.txt"), expected) << c.files << " files";
        EXPECT_EQ(out, c.ran ? "" : "Batch files call each other too deeply.\n") << c.files << " files";
    }
}


}  // namespace
