// A headless run of the program in a temporary game directory (TempGameDir), and its inputs.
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

#include "game_dir.h"
#include "lib/gamefile_writer.h"
#include "platform/dos.h"
#include "shell/reset_all.h"
#include "shell/shell.h"
#include "test_system.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

// A FALCON3.EXE of `size` zero bytes with `version` at a byte offset.
inline std::string FalconExe(size_t size, size_t offset, const std::string& version) {
    std::string bytes(size, '\0');
    if (offset + version.size() <= size) bytes.replace(offset, version.size(), version);
    return bytes;
}

// The two campaigns and the squadron names of the sample game directory.
inline void WriteSampleCampaigns(const TempGameDir& dir) {
    std::string description, error;
    for (const char* name : {"campaigns.txt", "names.txt"}) {
        std::ifstream in(std::string(TP_SOURCE_DIR) + "/tools/sample/" + name);
        std::stringstream s;
        s << in.rdbuf();
        description += s.str() + "\n";
    }
    ASSERT_GT(gamefile::WriteFromDescription(description, dir.path, error), 0) << error;
}

// Runs the program headless on the keys; the program's exit code, or -1 when it was still
// waiting for a key when they ran out.
// Each run starts as the program does, from a fresh state.
inline int RunHeadless(const std::vector<std::string>& args, const std::vector<int>& keys) {
    ui::StartHeadless();
    ResetAll();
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
