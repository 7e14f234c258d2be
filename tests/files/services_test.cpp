// The toolkit's directory and device services.
#include "files_fixture.h"
#include "test_system.h"

namespace fs = std::filesystem;

// Lists a directory holding a plain file, a read-only file and a subdirectory, then checks the
// current directory, stuffed keys, and disk and printer readiness.
TEST_F(GameDir, DirlistGivesNamesSizesAndAttributes) {
    Write("tankplot.cfg", "1234567");
    Write("RO.SAV", "x");
    SetMode("RO.SAV", 0444);
    fs::create_directory("BACKUP");
    auto plain = ui::DIRLIST(Shell.WorkPath + "\\*.*", "AHSROL");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].name, "RO.SAV");
    // Written as tankplot.cfg, listed in capitals.
    EXPECT_EQ(plain[1].name, "TANKPLOT.CFG");
    EXPECT_EQ(plain[1].size, 7);
    EXPECT_EQ(plain[1].attributes, "A");
    EXPECT_EQ(plain[0].attributes, "RA");
    // The pattern "*" has no extension, so both files drop out and BACKUP, let in by the D, is
    // left.
    auto withDirs = ui::DIRLIST("*", "AHSROLD");
    ASSERT_EQ(withDirs.size(), 1u);
    EXPECT_EQ(withDirs[0].name, "BACKUP");
    EXPECT_EQ(withDirs[0].attributes, "D");
    EXPECT_EQ(ui::CURDIR(), Shell.WorkPath);
    ui::STUFFKB("TankTemp\r");
    EXPECT_EQ(dos::StuffedText(), "TankTemp\r");
    EXPECT_FALSE(ui::DISKREADY(0));
    dos::CapturePrinter(true, true);
    EXPECT_TRUE(ui::PRTREADY(1));
    dos::CapturePrinter(false);
}
