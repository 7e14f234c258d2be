#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "game_dir.h"
#include "test_system.h"
#include "platform/dos.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

using DosDir = DosDirTest;

}  // namespace

TEST(DosNames, WildcardTable) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"SQUAD?.CAM", "SQUAD1.CAM", true},
        {"SQUAD?.CAM", "squad2.cam", true},
        {"SQUAD?.CAM", "SQUAD.CAM", true},  // "?" at the end of a part also matches nothing
        {"SQUAD?.CAM", "SQUAD12.CAM", false},
        {"SQUAD?.CAM", "SQUAD1.CAMX", false},
        {"*.?FM", "DOGFIGHT.AFM", true},
        {"*.?fm", "x.afm", true},
        {"*.?FM", "X.FM", false},  // "?" before other characters needs one
        {"*.?FM", "X.FMA", false},
        {"*.?FM", "X.AFMX", false},
        {"s*.tmp", "SQUAD.TMP", true},
        {"s*.tmp", "s.tmp", true},
        {"s*.tmp", "TSQ.TMP", false},
        {"s*.tmp", "sortie.tmpx", false},
        {"*.CAM", "longername.cam", false},  // not 8.3: never matches
        {"*.*", ".hidden", false},
        {"*.*", "README", true},
        {"*", "README", true},
        {"*", "README.TXT", false},  // no extension in the pattern: names without one only
        {"occupy.map", "OCCUPY.MAP", true},
        {"tem*.dat", "TEMPLATE.DAT", true},
        {"tem*.dat", "TE.DAT", false},
        {"A?B.X", "AB.X", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(DosNames, Is83) {
    for (const char* ok : {"A", "SQUAD1.CAM", "abcdefgh.xyz", "A.B", "X-1_~.$$$"})
        EXPECT_TRUE(dos::Is83(ok)) << ok;
    for (const char* bad : {"", ".", "..", ".profile", "abcdefghi", "abc.defg", "a.b.c", "a b", "a+b", "a;b", "a\\b"})
        EXPECT_FALSE(dos::Is83(bad)) << bad;
}

// Names a DOS or Windows system opens as a device, whatever the extension; near misses are
// plain names.
TEST(DosNames, DeviceNames) {
    for (const char* device : {"NUL", "con", "Aux.txt", "PRN.CAM", "COM1", "com9.x.y", "LPT0", "CONIN$", "conout$",
                               "NUL .SQU"})
        EXPECT_TRUE(dos::IsDeviceName(device)) << device;
    for (const char* plain : {"NULL", "CONS", "COM", "COM10", "LPT", "COMA", "XCON", "CONIN", "AUX2", ".NUL", "",
                              "SQUAD1.CAM"})
        EXPECT_FALSE(dos::IsDeviceName(plain)) << plain;
    // Where a system opens them as devices, any component of a path counts; on Linux none.
    EXPECT_EQ(dos::NamesDevice("BK\\NUL"), !IsPosix());
    EXPECT_EQ(dos::NamesDevice("C:CON"), !IsPosix());
    EXPECT_EQ(dos::NamesDevice("C:\\Games\\aux.txt\\BK"), !IsPosix());
    EXPECT_FALSE(dos::NamesDevice("C:\\Games\\Falcon3\\BACKUP"));
}

TEST_F(DosDir, BareNamesAreFoundInAnyCase) {
    fs::create_directory("Falcon");
    Write("Falcon/squad1.cam", "abc");
    EXPECT_EQ(dos::HostPath("FALCON\\SQUAD1.CAM"), "Falcon/squad1.cam");
    EXPECT_EQ(dos::HostPath("c:falcon/Squad1.Cam"), IsPosix() ? "Falcon/squad1.cam" : "c:Falcon/squad1.cam");
    EXPECT_EQ(dos::HostPath("FALCON\\NEW.TXT"), "Falcon/NEW.TXT");  // missing names keep their case
    EXPECT_TRUE(dos::FileExists("falcon\\SQUAD1.CAM"));
    EXPECT_FALSE(dos::FileExists("FALCON"));  // a directory is no file
    EXPECT_EQ(dos::FileSize("FALCON/SQUAD1.CAM"), 3);
    EXPECT_EQ(dos::FileSize("NOPE"), -1);
    std::string abs = dos::CurrentDir() + "\\FALCON\\squad1.cam";
    EXPECT_EQ(dos::HostPath(abs), (dir_ / "Falcon/squad1.cam").generic_string());
    if (!IsPosix()) return;  // Windows names no two files alike but for their case
    // An exact match wins over another case.
    Write("Falcon/SQUAD1.CAM", "exact");
    EXPECT_EQ(dos::HostPath("FALCON\\SQUAD1.CAM"), "Falcon/SQUAD1.CAM");
    EXPECT_EQ(dos::HostPath(abs), (dir_ / "Falcon/squad1.cam").generic_string());
}


TEST_F(DosDir, FindFilesListsUpperCasedSortedPlainFiles) {
    Write("squad2.cam", "22");
    Write("SQUAD1.CAM", "1");
    Write("Squad3.cam", "333");
    Write("squad10.cam", "x");
    Write("verylongname.cam", "x");
    fs::create_directory("SQUAD4.CAM");
    auto found = dos::FindFiles("SQUAD?.CAM");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "SQUAD1.CAM");
    EXPECT_EQ(found[1].name, "SQUAD2.CAM");
    EXPECT_EQ(found[1].hostPath, "squad2.cam");
    EXPECT_EQ(found[1].size, 2);
    EXPECT_EQ(found[2].name, "SQUAD3.CAM");
    EXPECT_EQ(dos::FindFiles("*.CAM", true, true).size(), 5u);  // with the directory
    EXPECT_EQ(dos::FindFiles(dos::CurrentDir() + "\\squad?.cam").size(), 3u);
    EXPECT_TRUE(dos::FindFiles("A:\\*.CAM").empty());

    struct tm t {};
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 20, t.tm_hour = 21, t.tm_min = 5, t.tm_sec = 30;
    t.tm_isdst = -1;
    ASSERT_TRUE(SetFileTimes("SQUAD1.CAM", std::mktime(&t)));
    auto one = dos::FindFiles("squad1.cam");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].year, 2026);
    EXPECT_EQ(one[0].month, 12);
    EXPECT_EQ(one[0].day, 20);
    EXPECT_EQ(one[0].hour, 21);
    EXPECT_EQ(one[0].minute, 5);
    EXPECT_EQ(one[0].second, 30);
}

TEST_F(DosDir, CurrentDirRoundTrips) {
    fs::create_directory("Sub Dir");
    std::string start = dos::CurrentDir();
    EXPECT_EQ(start.substr(0, 3), "C:\\");
    EXPECT_EQ(start.find('/'), std::string::npos);
    EXPECT_TRUE(dos::ChangeDir("SUB DIR"));
    EXPECT_EQ(dos::CurrentDir(), start + "\\Sub Dir");
    EXPECT_FALSE(dos::ChangeDir("NOWHERE"));
    EXPECT_FALSE(dos::ChangeDir("A:\\"));
    EXPECT_TRUE(dos::ChangeDir(start));
    EXPECT_EQ(dos::CurrentDir(), start);
}

// Paths as the system writes them: shown from DOS paths, and read back as DOS paths from the
// root, "~" the home directory and a relative path from the current directory.
TEST_F(DosDir, SystemPathsBothWays) {
    SKIP_UNLESS_POSIX("Linux's forms of paths");
    struct Shown {
        const char *dos, *system;
    } shown[] = {{"C:\\home\\pilot\\BACKUP", "/home/pilot/BACKUP"},
                 {"c:\\x\\Y.CAM", "/x/Y.CAM"},
                 {"BK\\SUB\\A.CAM", "BK/SUB/A.CAM"},
                 {"C:\\", "/"},
                 {"C:", "/"},
                 {"A:\\X", "A:\\X"}};
    for (const auto& c : shown) EXPECT_EQ(dos::SystemPath(c.dos), c.system) << c.dos;

    const std::string here = dos::CurrentDir();
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    SetEnv("HOME", "/home/pilot");
    struct Typed {
        const char* typed;
        std::string dos;  // "": a DOS path, not read
    } typed[] = {
        {"/home/pilot/dos/FALCON3/BACKUP", "C:\\home\\pilot\\dos\\FALCON3\\BACKUP"},
        {"~/falcon-backup", "C:\\home\\pilot\\falcon-backup"},
        {"~", "C:\\home\\pilot"},
        {"b", here + "\\b"},
        {"saves\\bk", here + "\\saves\\bk"},
        {"./saves/../bk/", here + "\\bk"},
        {"/", "C:\\"},
        {"~pilot", here + "\\~pilot"},
        {"A:", ""},
        {"C:\\FALCON3\\BACKUP", ""},
        {"b:x", ""},
    };
    for (const auto& c : typed) {
        std::string dosPath = "untouched";
        EXPECT_EQ(dos::FromSystemPath(c.typed, dosPath), !c.dos.empty()) << c.typed;
        EXPECT_EQ(dosPath, c.dos.empty() ? "untouched" : c.dos) << c.typed;
    }
    SetEnv("HOME", oldHome);
}

TEST_F(DosDir, WriteFileAtomicReplacesAndReusesTheExistingName) {
    Write("tankplot.cfg", "old and longer contents");
    SetMode("tankplot.cfg", 0640);
    ASSERT_TRUE(dos::WriteFileAtomic("TANKPLOT.CFG", "new\r\n"));
    EXPECT_EQ(Read("tankplot.cfg"), "new\r\n");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"tankplot.cfg"});
    if (IsPosix()) {
        EXPECT_EQ(fs::status("tankplot.cfg").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    ASSERT_TRUE(dos::WriteFileAtomic("FRESH.SAV", ""));
    EXPECT_TRUE(fs::exists("FRESH.SAV"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);  // no temporary left

    std::string bytes;
    ASSERT_TRUE(dos::ReadFile("Tankplot.Cfg", bytes));
    EXPECT_EQ(bytes, "new\r\n");
    EXPECT_FALSE(dos::ReadFile("MISSING", bytes));
    if (IsPosix()) {
        HangGuard guard(10);  // a read that waits on the FIFO ends the test program
        ASSERT_TRUE(MakeFifo("FALCON3.EXE"));
        EXPECT_FALSE(dos::ReadFile("FALCON3.EXE", bytes));
        fs::remove("FALCON3.EXE");
    }
    EXPECT_FALSE(dos::WriteFileAtomic("NODIR\\X.TXT", "x"));

    EXPECT_TRUE(dos::DeleteFile("TANKPLOT.CFG"));
    EXPECT_FALSE(fs::exists("tankplot.cfg"));
    EXPECT_TRUE(dos::DeleteFile("TANKPLOT.CFG"));  // already gone
}

TEST_F(DosDir, WriteFileAtomicIntoReadOnlyDirectoryFailsAndKeepsTheOldFile) {
    SKIP_UNLESS_POSIX("Directories that refuse new files by their mode");
    if (RunningAsRoot()) {
        // Permissions do not stop root; sysfs refuses new files to everyone.
        if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no read-only directory for root";
        EXPECT_FALSE(dos::WriteFileAtomic("C:\\sys\\kernel\\KEEP.TXT", "lost"));
        EXPECT_FALSE(fs::exists("/sys/kernel/KEEP.TXT"));
        return;
    }
    fs::create_directory("ro");
    Write("ro/KEEP.TXT", "keep");
    SetMode("ro", 0555);
    EXPECT_FALSE(dos::WriteFileAtomic("RO\\KEEP.TXT", "lost"));
    SetMode("ro", 0755);
    EXPECT_EQ(Read("ro/KEEP.TXT"), "keep");
}

TEST(DosClock, FixedClockAndForms) {
    dos::DateTime t{2026, 3, 7, 9, 5, 1};
    dos::SetClock(&t);
    EXPECT_EQ(dos::DateMmDdYyyy(dos::Now()), "03-07-2026");
    EXPECT_EQ(dos::TimeHhMm(dos::Now()), "09:05");
    dos::SetClock(nullptr);
    EXPECT_GE(dos::Now().year, 2024);
}

// SOURCE_DATE_EPOCH, seconds since 1970 in UTC, stands for the clock when it is a whole
// number; anything else leaves the clock as it is, and a fixed clock wins over it.
TEST(DosClock, SourceDateEpochIsTheTimeInUtc) {
    const struct {
        const char* value;
        const char *date, *time;  // nullptr: the system clock
    } cases[] = {
        {"0", "01-01-1970", "00:00"},
        {"951782400", "02-29-2000", "00:00"},
        {"1767225599", "12-31-2025", "23:59"},
        {"", nullptr, nullptr},
        {"12x", nullptr, nullptr},
        {"-5", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SetEnv("SOURCE_DATE_EPOCH", c.value);
        if (c.date) {
            EXPECT_EQ(dos::DateMmDdYyyy(dos::Now()), c.date) << c.value;
            EXPECT_EQ(dos::TimeHhMm(dos::Now()), c.time) << c.value;
        } else {
            EXPECT_GE(dos::Now().year, 2024) << c.value;
        }
    }
    SetEnv("SOURCE_DATE_EPOCH", "0");
    dos::DateTime t{2026, 3, 7, 9, 5, 1};
    dos::SetClock(&t);
    EXPECT_EQ(dos::DateMmDdYyyy(dos::Now()), "03-07-2026");
    dos::SetClock(nullptr);
    UnsetEnv("SOURCE_DATE_EPOCH");
}

TEST(DosPrinter, CaptureAndFaultMidPrint) {
    dos::CapturePrinter(true, false);
    EXPECT_FALSE(dos::PrinterReady());
    dos::CapturePrinter(true, true, 5);
    EXPECT_TRUE(dos::PrinterReady());
    EXPECT_TRUE(dos::PrinterSend("abc"));
    EXPECT_FALSE(dos::PrinterSend("defg"));
    EXPECT_EQ(dos::CapturedPrinterText(), "abcde");
    EXPECT_FALSE(dos::PrinterSend("x"));
    dos::CapturePrinter(dos::PrinterState::NoSpooler);
    std::string why;
    EXPECT_EQ(dos::CheckPrinter(why), dos::PrinterState::NoSpooler);
    EXPECT_FALSE(why.empty());  // the system's own line, which the box shows
    EXPECT_FALSE(dos::PrinterSend("x"));
    EXPECT_EQ(dos::CapturedPrinterText(), "");
    dos::CapturePrinter(false);
    EXPECT_FALSE(dos::FloppyReady(0));
    EXPECT_FALSE(dos::FloppyReady(1));
}

TEST_F(DosDir, StuffedCommandRunsFromTheCurrentDirectoryWithItsArguments) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
    Write("After", "#!/bin/sh\necho \"$#:$1:$2\" > out.txt\nexit 3\n");
    SetMode("After", 0755);
    Write("notes", "just data");  // not executable: never run
    EXPECT_EQ(dos::FindProgram("AFTER").hostPath, "After");
    EXPECT_EQ(dos::FindProgram("NOTES").kind, dos::ProgramKind::None);
    Write("TankTemp.bat", "@echo off\r\n");  // a batch file needs no execute bit
    EXPECT_EQ(dos::FindProgram("TANKTEMP").hostPath, "TankTemp.bat");
    EXPECT_EQ(dos::FindProgram("TANKTEMP").kind, dos::ProgramKind::Batch);
    dos::StuffKeyboard("AFTER one  two\r");
    EXPECT_EQ(dos::RunStuffedText(), 3);
    EXPECT_EQ(Read("out.txt"), "2:one:two\n");
    // Blanks and shell characters are no shell syntax: they reach the program as they are.
    dos::StuffKeyboard("after $(touch x);\r");
    EXPECT_EQ(dos::RunStuffedText(), 3);
    EXPECT_EQ(Read("out.txt"), "2:$(touch:x);\n");
    EXPECT_FALSE(fs::exists("x"));
    for (const char* nothing : {"", "\r", "\x1b"}) {
        dos::StuffKeyboard(nothing);
        EXPECT_EQ(dos::RunStuffedText(), 0);
    }
}

// A name without an extension is tried as NAME.COM, NAME.EXE, NAME.BAT, then NAME; a dot in
// the name of a directory on its way is no extension.
TEST_F(DosDir, ADotInADirectoryNameIsNoExtensionOfTheProgram) {
    fs::create_directory("V1.2");
    for (const char* name : {"V1.2/GAME.COM", "V1.2/GAME.EXE", "V1.2/GAME.BAT"}) Write(name, "a program");
    const struct {
        const char* removed;  // before the lookup
        const char* found;
        dos::ProgramKind kind;
    } cases[] = {
        {"", "GAME.COM", dos::ProgramKind::Dos},
        {"V1.2/GAME.COM", "GAME.EXE", dos::ProgramKind::Dos},
        {"V1.2/GAME.EXE", "GAME.BAT", dos::ProgramKind::Batch},
    };
    for (const auto& c : cases) {
        if (*c.removed) fs::remove(c.removed);
        for (const char* typed : {"V1.2\\GAME", "V1.2/game"}) {
            const dos::FoundProgram found = dos::FindProgram(typed);
            EXPECT_EQ(fs::path(found.hostPath).filename().string(), c.found) << typed;
            EXPECT_EQ(found.kind, c.kind) << typed;
        }
    }
}

TEST_F(DosDir, StuffedCommandFallsBackToThePath) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
    fs::create_directory("bin");
    Write("bin/falcnr", "#!/bin/sh\nexit 7\n");
    SetMode("bin/falcnr", 0755);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    SetEnv("PATH", (dir_ / "bin").string());
    EXPECT_EQ(dos::FindProgram("FALCNR").hostPath, (dir_ / "bin/falcnr").string());
    dos::StuffKeyboard("FALCNR\r");
    EXPECT_EQ(dos::RunStuffedText(), 7);
    EXPECT_EQ(dos::FindProgram("NOSUCHPROGRAM").kind, dos::ProgramKind::None);
    SetEnv("PATH", oldPath.c_str());
}

TEST_F(DosDir, PrinterGoesToTheSpoolersDefaultDestination) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
    fs::create_directory("bin");
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    SetEnv("PATH", (dir_ / "bin").string());
    const std::string noSpooler = "No print spooler: install cups-client, or make a PDF with tankplot-report --pdf";
    auto state = [] {
        std::string why;
        const dos::PrinterState s = dos::CheckPrinter(why);
        return std::make_pair(s, why);
    };
    // Neither program, or lpstat without lp: nothing could be printed, whatever a printer did.
    EXPECT_EQ(state(), std::make_pair(dos::PrinterState::NoSpooler, noSpooler));
    EXPECT_FALSE(dos::PrinterReady());
    Write("bin/lpstat", "#!/bin/sh\necho 'system default destination: desk'\n");
    SetMode("bin/lpstat", 0755);
    EXPECT_EQ(state(), std::make_pair(dos::PrinterState::NoSpooler, noSpooler));
    Write("bin/lp", "#!/bin/sh\necho \"$@\" > " + (dir_ / "args").string() + "\n/bin/cat > " + (dir_ / "job").string() +
                        "\necho 'request id is desk-1 (1 file(s))'\n");
    SetMode("bin/lp", 0755);
    EXPECT_EQ(state(), std::make_pair(dos::PrinterState::Ready, std::string()));
    EXPECT_TRUE(dos::PrinterReady());
    // A spooler with no destination to print to, or naming one it does not have: one message,
    // as no readying mends it. One that fails, or a stopped or refusing destination: not
    // ready, the loop's case.
    const std::string noDestination =
        "No default printer: choose one with lpoptions -d NAME, or make a PDF with tankplot-report --pdf";
    struct Case {
        const char *d, *p, *a;  // what lpstat -d, -p desk and -a desk do
        dos::PrinterState state;
        std::string why;
    } cases[] = {
        {"echo 'no system default destination'", "exit 1", "exit 1", dos::PrinterState::NoDestination, noDestination},
        {"echo 'system default destination: gone'", "echo 'lpstat: Invalid destination name' >&2; exit 1", "exit 1",
         dos::PrinterState::NoDestination, noDestination},
        {"exit 1", "exit 1", "exit 1", dos::PrinterState::NotReady, ""},
        {"echo 'system default destination: desk'", "echo 'printer desk disabled since Mon 04 Jan'",
         "echo 'desk accepting requests since Mon 04 Jan'", dos::PrinterState::NotReady, ""},
        {"echo 'system default destination: desk'", "echo 'printer desk is idle.  enabled since Mon'",
         "echo 'desk not accepting requests since Mon 04 Jan -'", dos::PrinterState::NotReady, ""},
        {"echo 'system default destination: desk'", "echo 'printer desk is idle.  enabled since Mon'",
         "echo 'desk accepting requests since Mon 04 Jan'", dos::PrinterState::Ready, ""},
    };
    for (const auto& c : cases) {
        Write("bin/lpstat", std::string("#!/bin/sh\ncase \"$1\" in\n-d) ") + c.d + ";;\n-p) " + c.p + ";;\n-a) " + c.a +
                                ";;\nesac\n");
        EXPECT_EQ(state(), std::make_pair(c.state, c.why)) << c.d << " / " << c.p << " / " << c.a;
    }
    std::string job = std::string("line 1\r\n\x0c", 9) + std::string(1, '\0') + "\xdb";
    EXPECT_TRUE(dos::PrinterSend(job));
    EXPECT_EQ(Read("job"), job);
    EXPECT_EQ(Read("args"), "-s -o raw\n");
    Write("bin/lp", "#!/bin/sh\nexit 1\n");
    EXPECT_FALSE(dos::PrinterSend(job));
    SetEnv("PATH", oldPath.c_str());
}

// DOS's read-only attribute: a file without write bits is never replaced, whoever runs the
// program (these tests run as root in CI, where permissions alone would not stop the write).
TEST_F(DosDir, ReadOnlyFileIsNeverReplaced) {
    Write("KEEP.SAV", "old");
    SetMode("KEEP.SAV", 0444);
    EXPECT_FALSE(dos::WriteFileAtomic("KEEP.SAV", "new"));
    EXPECT_EQ(Read("KEEP.SAV"), "old");
    EXPECT_EQ(fs::status("KEEP.SAV").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    dos::Replacement r;
    EXPECT_FALSE(dos::BeginReplace("keep.sav", r));
    EXPECT_EQ(r.error, EACCES);
    SetMode("KEEP.SAV", 0644);  // one write bit is enough
    EXPECT_TRUE(dos::WriteFileAtomic("KEEP.SAV", "new"));
    EXPECT_EQ(Read("KEEP.SAV"), "new");
    fs::create_directory("DIR.SAV");
    EXPECT_FALSE(dos::BeginReplace("DIR.SAV", r));
    EXPECT_EQ(r.error, EISDIR);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);  // no temporary left
}

TEST_F(DosDir, StaleTemporariesOfTheDestinationAreRemoved) {
    const char* stale[] = {".CAMP0001.SAV.tankplot.Ab12Cd", ".camp0001.sav.tankplot.XYZ789"};
    const char* kept[] = {".CAMP0001.SAV.tankplot.Ab12C",  // five characters: not a name the writer gives
                          ".CAMP0001.SAV.tankplot.Ab12Cd7", ".CAMP0001.SAV.tankplot.Ab-2Cd",
                          ".CAMP0002.SAV.tankplot.Ab12Cd", "CAMP0001.SAV.tankplot.Ab12Cd",
                          ".CAMP0001.SAV.backup",  // a player's own hidden copy
                          ".CAMP0001.SAV.Ab12Cd"};
    for (const char* name : stale) Write(name, "left by a killed save");
    for (const char* name : kept) Write(name, "not ours");
    // A write still under way holds a lock on its temporary file.
    Write(".CAMP0001.SAV.tankplot.Busy00", "being written");
    std::optional<BusyFile> busy;
    busy.emplace(".CAMP0001.SAV.tankplot.Busy00");
    ASSERT_TRUE(busy->held);

    ASSERT_TRUE(dos::WriteFileAtomic("CAMP0001.SAV", "report"));
    for (const char* name : stale) EXPECT_FALSE(fs::exists(name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::exists(".CAMP0001.SAV.tankplot.Busy00"));
    busy.reset();
    EXPECT_EQ(Read("CAMP0001.SAV"), "report");
}


// A link is written through only to a file inside the directory its name is in: one that
// leads out of it (a game directory unpacked from an archive may carry such links) or to
// nothing is refused, and nothing is written anywhere.
TEST_F(DosDir, LinksAreWrittenThroughOnlyInsideTheirDirectory) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    const fs::path outside = dir_.string() + "-outside";
    fs::create_directories(outside / "bk");
    Write(outside / "victim", "not the program's");
    fs::create_directories("real");
    fs::create_directories("SUB");
    Write("real/target.mis", "old contents");
    fs::create_symlink("real/target.mis", "LINK.MIS");                                    // relative
    fs::create_symlink(dir_ / "LINK.MIS", "CHAIN.MIS");                                   // absolute, to a link
    fs::create_symlink("../" + dir_.filename().string() + "/real/target.mis", "BACK.MIS");  // out and in again
    fs::create_symlink(outside / "victim", "OUT.MIS");
    fs::create_symlink("../real/target.mis", "SUB/UP.MIS");  // inside the game, but out of SUB
    fs::create_symlink("real/notyet.mis", "DANGLING.MIS");   // would be inside, but leads nowhere
    fs::create_symlink(outside / "none", "AWAY.MIS");
    fs::create_symlink("LOOP2.MIS", "LOOP1.MIS");
    fs::create_symlink("LOOP1.MIS", "LOOP2.MIS");
    fs::create_directory_symlink(outside / "bk", "BK");  // the directory itself may be a link
    Write(outside / "bk" / "F.MIS", "backup copy");
    fs::create_symlink("F.MIS", outside / "bk" / "L.MIS");

    const struct {
        const char* name;
        int error;             // 0: written
        fs::path written = {};  // where the bytes went
    } cases[] = {
        {"link.mis", 0, "real/target.mis"},
        {"CHAIN.MIS", 0, "real/target.mis"},
        {"BACK.MIS", 0, "real/target.mis"},
        {"BK\\NEW.MIS", 0, outside / "bk" / "NEW.MIS"},
        {"BK\\L.MIS", 0, outside / "bk" / "F.MIS"},
        {"OUT.MIS", dos::kLinkLeadsOut},
        {"SUB\\UP.MIS", dos::kLinkLeadsOut},
        {"DANGLING.MIS", dos::kLinkLeadsNowhere},
        {"AWAY.MIS", dos::kLinkLeadsNowhere},
        {"LOOP1.MIS", ELOOP},
    };
    for (const auto& c : cases) {
        const std::string bytes = std::string("new bytes for ") + c.name;
        int error = -1;
        EXPECT_EQ(dos::WriteFileAtomic(c.name, bytes, &error), c.error == 0) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        if (c.error == 0) {
            EXPECT_EQ(Read(c.written), bytes) << c.name;
        }
    }
    EXPECT_TRUE(fs::is_symlink("LINK.MIS"));
    EXPECT_TRUE(fs::is_symlink("OUT.MIS"));
    EXPECT_EQ(Read(outside / "victim"), "not the program's");
    EXPECT_FALSE(fs::exists("real/notyet.mis"));
    EXPECT_FALSE(fs::exists(outside / "none"));
    EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 1) << "no temporary left";
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 11);
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 2);
    EXPECT_EQ(dos::LinkRefusal("OUT.MIS", dos::kLinkLeadsOut), "OUT.MIS is a link that leads out of this directory");
    EXPECT_EQ(dos::LinkRefusal("AWAY.MIS", dos::kLinkLeadsNowhere), "AWAY.MIS is a link that leads nowhere");
    EXPECT_EQ(dos::LinkRefusal("X", EACCES), "");
    fs::remove_all(outside);
}

namespace {

// What the writer's observer saw: each step with what the file held at that moment.
struct SeenStep {
    dos::ReplaceStep step;
    std::string held;
    bool operator==(const SeenStep&) const = default;
};
std::vector<SeenStep> Seen;
int FailingStep = -1;  // the step to fail with EIO, -1 none

int Watch(dos::ReplaceStep step) {
    std::ifstream in("ORDER.CFG", std::ios::binary);
    Seen.push_back({step, std::string(std::istreambuf_iterator<char>(in), {})});
    return static_cast<int>(step) == FailingStep ? EIO : 0;
}

}  // namespace

// Every replace writes the new file whole and syncs it before the rename, so that a crash
// leaves the old file or the new one; a step that fails leaves the old file and no temporary.
TEST_F(DosDir, EveryReplaceWritesAndSyncsBeforeTheRename) {
    using S = dos::ReplaceStep;
    dos::ObserveReplace(Watch);
    const struct {
        int failing;
        std::vector<SeenStep> seen;
    } cases[] = {
        {-1, {{S::Write, "old"}, {S::Sync, "old"}, {S::Rename, "old"}}},
        {static_cast<int>(S::Write), {{S::Write, "old"}}},
        {static_cast<int>(S::Sync), {{S::Write, "old"}, {S::Sync, "old"}}},
        {static_cast<int>(S::Rename), {{S::Write, "old"}, {S::Sync, "old"}, {S::Rename, "old"}}},
    };
    for (const auto& c : cases) {
        Write("ORDER.CFG", "old");
        Seen.clear();
        FailingStep = c.failing;
        int error = 0;
        EXPECT_EQ(dos::WriteFileAtomic("ORDER.CFG", "new", &error), c.failing < 0) << c.failing;
        EXPECT_EQ(error, c.failing < 0 ? 0 : EIO) << c.failing;
        EXPECT_EQ(Seen, c.seen) << c.failing;
        EXPECT_EQ(Read("ORDER.CFG"), c.failing < 0 ? "new" : "old") << c.failing;
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << c.failing;
    }
    FailingStep = -1;
}

TEST_F(DosDir, BytesAtAnOffsetAndSpecialFiles) {
    std::string bytes(20, 'x');
    bytes.replace(10, 4, "3.01");
    Write("GAME.EXE", bytes);
    std::string got;
    ASSERT_TRUE(dos::ReadBytesAt("game.exe", 10, 4, got));
    EXPECT_EQ(got, "3.01");
    EXPECT_TRUE(dos::ReadBytesAt("GAME.EXE", 16, 4, got));
    EXPECT_EQ(got, "xxxx");
    EXPECT_FALSE(dos::ReadBytesAt("GAME.EXE", 17, 4, got)) << "only three bytes there";
    EXPECT_FALSE(dos::ReadBytesAt("NONE.EXE", 0, 4, got));
    // A FIFO named like a file is refused at once, never waited on.
    if (!IsPosix()) return;
    ASSERT_TRUE(MakeFifo("FIFO.CAM"));
    EXPECT_FALSE(dos::ReadBytesAt("FIFO.CAM", 0, 4, got));
    EXPECT_FALSE(dos::ReadFile("FIFO.CAM", got));
    EXPECT_FALSE(dos::WriteFileAtomic("FIFO.CAM", "x"));
}


// Another process with write access to the game directory swaps a directory that a link leads
// into for a link out of the game directory, back and forth, while the program writes through
// the link: every write lands in the directory that was checked or nowhere, and leaves no
// temporary file anywhere.
TEST_F(DosDir, ADirectorySwappedForALinkDuringAWriteNeverLeadsItOut) {
    SKIP_UNLESS_POSIX("Symbolic links and renameat2");
    const fs::path outside = dir_.string() + "-outside";
    fs::create_directories(outside);
    fs::create_directories("sub");
    Write("sub/work.txt", "old");
    fs::create_symlink("sub/work.txt", "workyeah.tmp");
    fs::create_directory_symlink(outside, "swap");
    const long racer = StartSwapper("sub", "swap");
    ASSERT_GT(racer, 0);
    // A write the swap catches is refused as a link out of the directory (or to nothing, when
    // the link's target is looked for through the swapped link), never with another error.
    std::vector<int> errors;
    for (int i = 0; i < 400; ++i) {
        int error = 0;
        if (!dos::WriteFileAtomic("workyeah.tmp", "report " + std::to_string(i), &error)) errors.push_back(error);
    }
    StopSwapper(racer);
    for (int error : errors) EXPECT_TRUE(error == dos::kLinkLeadsOut || error == dos::kLinkLeadsNowhere) << error;
    EXPECT_TRUE(fs::is_empty(outside)) << fs::directory_iterator(outside)->path().string();
    // The real directory is "sub" or "swap" now, whichever the racer left it as.
    const fs::path real = fs::is_symlink("sub") ? "swap" : "sub";
    if (real == "swap") {
        fs::rename("sub", "away");
        fs::rename("swap", "sub");
    }
    EXPECT_TRUE(dos::WriteFileAtomic("workyeah.tmp", "after the race"));
    EXPECT_EQ(Read("sub/work.txt"), "after the race");
    std::vector<std::string> left;
    for (const fs::path& d : {fs::path("."), fs::path("sub")})
        for (const auto& e : fs::directory_iterator(d))
            if (e.path().filename().string().find(".tankplot.") != std::string::npos) left.push_back(e.path().string());
    EXPECT_TRUE(left.empty()) << left.front();
    fs::remove_all(outside);
}

// The Windows writer's link rule, on links made from the Linux side of wine's drive (which wine
// opens through, their final paths their targets): written through to a file inside the
// directory, refused for one outside it or outside the link's own folder, and the program's
// own file linked out is not read either.
TEST_F(DosDir, LinksMadeOnTheLinuxSideOfWinesDriveFollowTheLinkRule) {
    const char* made = std::getenv("TP_WINE_LINKS");
    if (IsPosix() || !made || !*made) GTEST_SKIP() << "links from the Linux side of wine's drive (ctest makes them)";
    std::string windows = std::string("Z:") + made;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    const fs::path links = windows;
    fs::current_path(links / "game");
    dos::ResetDos();
    const struct {
        const char* name;
        int error;
        fs::path written = {};
    } cases[] = {
        {"LINK.MIS", 0, links / "game" / "real" / "target.mis"},
        {"OUT.MIS", dos::kLinkLeadsOut},
        {"SUB\\UP.MIS", dos::kLinkLeadsOut},
        {"BK\\NEW.MIS", 0, links / "outside" / "bk" / "NEW.MIS"},
        {"BK\\L.MIS", 0, links / "outside" / "bk" / "F.MIS"},
    };
    for (const auto& c : cases) {
        const std::string bytes = std::string("new bytes for ") + c.name;
        int error = -1;
        EXPECT_EQ(dos::WriteFileAtomic(c.name, bytes, &error), c.error == 0) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        if (c.error == 0) {
            EXPECT_EQ(Read(c.written), bytes) << c.name;
        }
    }
    EXPECT_EQ(Read(links / "outside" / "victim"), "not the program's");
    std::string bytes;
    int error = 0;
    EXPECT_FALSE(dos::ReadOwnFile("workyeah.tmp", bytes, 1000, error));
    EXPECT_EQ(error, dos::kLinkLeadsOut);
    for (const auto& e : fs::directory_iterator(links / "game"))
        EXPECT_EQ(e.path().filename().string().find(".tankplot."), std::string::npos) << e.path().string();
    fs::current_path(dir_);
}
