#include "game_dir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos.h"
#include "shell/reset_all.h"
#include "state/state.h"
#include "test_system.h"
#include "ui/screen.h"

namespace fs = std::filesystem;

// Makes a file in the current directory one that is there but cannot be read: mode 000, or
// for root, whom modes do not stop, a link to a file that refuses every read. False, with a
// note, when neither is possible here.
bool MakeUnreadable(const std::string& name) {
    if (!IsPosix()) {
        std::printf("skipped the unreadable %s case: Windows has no mode that refuses reading\n", name.c_str());
        return false;
    }
    if (!RunningAsRoot()) return SetMode(name, 0);
    if (!std::filesystem::is_regular_file("/proc/self/mem")) {
        std::printf("skipped the unreadable %s case: running as root without /proc\n", name.c_str());
        return false;
    }
    std::filesystem::remove(name);
    std::filesystem::create_symlink("/proc/self/mem", name);
    return true;
}

TempGameDir::TempGameDir() {
    path = MakeTempDirectory();
    previous_ = fs::current_path().string();
    fs::current_path(path);
}

TempGameDir::~TempGameDir() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    // Tests make files and directories read-only; give them back before removing them.
    SetMode(path, 0755);
    for (auto& entry : fs::recursive_directory_iterator(path, ec)) {
        if (entry.is_symlink(ec)) continue;  // chmod would follow it, and a loop has no status
        SetMode(entry.path().string(), entry.is_directory(ec) ? 0755 : 0644);
    }
    fs::remove_all(path, ec);
}

void TempGameDir::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
    EXPECT_TRUE(out.good()) << "cannot write " << name;
}

std::string TempGameDir::Read(const std::string& name) const {
    std::ifstream in(path + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TempGameDir::Has(const std::string& name) const { return fs::exists(path + "/" + name); }

void GameDirTest::SetUp() {
    gameDir_.emplace();
    dir_ = gameDir_->path;
    ui::StartHeadless();
    ResetAll();
    Shell.WorkPath = dos::CurrentDir();
}

void GameDirTest::TearDown() { gameDir_.reset(); }

void DosDirTest::SetUp() { dos::ResetDos(); }
void DosDirTest::TearDown() { dos::ResetDos(); }

void DosDirTest::Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string DosDirTest::Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
