// The file utilities' tests: a temporary game directory on a fresh program state, with the
// headless screen.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/file_utils.h"
#include "game_dir.h"
#include "platform/dos.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "test_system.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

class GameDir : public GameDirTest {
protected:
    // Paths as given, from the current directory.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool ScreenHas(const std::string& text) { return ui::ScreenText().find(text) != std::string::npos; }
    // Inside text of the copy window's row (1-based), from its column 1.
    static std::string CopyRow(int row) { return ui::ScreenRow(6 + row).substr(5, 70); }
};
