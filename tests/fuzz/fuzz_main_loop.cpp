// The whole program headless in a fixture game directory, fed random key sequences. It must
// never crash, hang or write outside that directory.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/dos.h"
#include "shell/reset_all.h"
#include "shell/shell.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {

// Keys that drive every screen; no path separators or drive colons, so that whatever is
// typed names something inside the game directory, or with ".." the directory above it,
// where a backup may go.
const int kKeys[] = {13, 27, 13, 27, 9, 8, ui::Key::Up, ui::Key::Down, ui::Key::Left, ui::Key::Right,
                     ui::Key::PgUp, ui::Key::PgDn, ui::Key::Home, ui::Key::End, ui::Key::Delete,
                     ui::Key::ShiftTab, ui::Key::F(1), ui::Key::F(2), ui::Key::F(3), ' ', '0', '1',
                     '5', '9', 'A', 'B', 'C', 'D', 'E', 'F', 'H', 'K', 'L', 'M', 'N', 'P', 'R', 'S',
                     'T', 'W', 'X', 'Y', 'a', 's', 'x', 'y', '.', '-'};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

std::string g_parent, g_up, g_game;

size_t EntriesIn(const std::string& dir) {
    size_t n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}

void MakeFixture() {
    g_parent = fuzz::WorkDir();
    g_up = g_parent + "/up";
    g_game = g_up + "/game";
    std::error_code ec;
    std::filesystem::remove_all(g_up, ec);
    std::filesystem::create_directories(g_game);
    const char* sample = std::getenv("TANKPLOT_FUZZ_SAMPLE");
    std::string from = sample ? sample : TP_SAMPLE_DIR;
    std::filesystem::copy(from, g_game, std::filesystem::copy_options::recursive, ec);
    if (chdir(g_game.c_str()) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool made = (MakeFixture(), true);
    (void)made;
    if (size > 400) size = 400;
    static size_t parentEntries = EntriesIn(g_parent);
    if (chdir(g_game.c_str()) != 0) std::abort();

    std::vector<int> keys;
    for (size_t i = 0; i < size; ++i) keys.push_back(kKeys[data[i] % kKeyCount]);
    ui::StartHeadless();
    ResetAll();
    static const dos::PrinterState kPrinter[] = {dos::PrinterState::Ready, dos::PrinterState::NotReady,
                                                 dos::PrinterState::NoSpooler};
    dos::CapturePrinter(kPrinter[size % 3]);
    ui::QueueKeys(keys);
    try {
        RunShell({"/O"}, true);
    } catch (const ui::KeysExhausted&) {
    }
    dos::StuffKeyboard("");
    // Nothing may appear beside the directory that holds the game directory.
    if (EntriesIn(g_parent) != parentEntries) __builtin_trap();
    return 0;
}
