// A temporary game directory as the current directory, and a headless run of the program.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/gamefile_writer.h"
#include "platform/dos.h"
#include "shell/shell.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

struct GameDir {
    std::string path, old;
    GameDir() {
        char buf[] = "/tmp/tankplot-shell-XXXXXX";
        path = ::mkdtemp(buf);
        old = std::filesystem::current_path();
        std::filesystem::current_path(path);
    }
    ~GameDir() {
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(path + "/" + name); }
};

// A FALCON3.EXE of `size` zero bytes with `version` at a byte offset.
inline std::string FalconExe(size_t size, size_t offset, const std::string& version) {
    std::string bytes(size, '\0');
    if (offset + version.size() <= size) bytes.replace(offset, version.size(), version);
    return bytes;
}

// The two campaigns and the squadron names of the sample game directory.
inline void WriteSampleCampaigns(const GameDir& dir) {
    std::string description, error;
    for (const char* name : {"campaigns.txt", "names.txt"}) {
        std::ifstream in(std::string(TP_SOURCE_DIR) + "/tools/sample/" + name);
        std::stringstream s;
        s << in.rdbuf();
        description += s.str() + "\n";
    }
    ASSERT_GT(gamefile::WriteFromDescription(description, dir.path, error), 0) << error;
}

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// Runs the program headless on the keys; the program's exit code, or -1 when it was still
// waiting for a key when they ran out.
inline int RunHeadless(const std::vector<std::string>& args, const std::vector<int>& keys) {
    ui::StartHeadless();
    ui::ResetToolkit();
    dos::StuffKeyboard("");
    ui::QueueKeys(keys);
    try {
        return RunShell(args, true);
    } catch (const ui::KeysExhausted&) {
        return -1;
    }
}

// Text keys (each byte one key) followed by more keys.
inline std::vector<int> Keys(const std::string& text, std::vector<int> more = {}) {
    std::vector<int> keys(text.begin(), text.end());
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

inline std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
