// The file utilities' tests: a temporary game directory on a fresh program state, with the
// headless screen.
#pragma once

#include <cerrno>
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

// A disk that fills up after one block of a file: while it lives, every write of a file after
// its first block (5000 bytes) fails with ENOSPC in the platform's writer.
class FullDisk {
public:
    FullDisk() {
        Writes() = 0;
        dos::ObserveReplace(Step);
    }
    ~FullDisk() { dos::ObserveReplace(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static int& Writes() {
        static int writes = 0;
        return writes;
    }
    static int Step(dos::ReplaceStep step) {
        if (step != dos::ReplaceStep::Write) return Writes() = 0;
        if (++Writes() < 2) return 0;
        Writes() = 0;
        return ENOSPC;
    }
};

class GameDir : public GameDirTest {
protected:
    // Paths as given, from the current directory.
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool ScreenHas(const std::string& text) { return ui::ScreenText().find(text) != std::string::npos; }
    // Inside text of the copy window's row (1-based), from its column 1.
    static std::string CopyRow(int row) { return ui::ScreenRow(6 + row).substr(5, 70); }
};
