// A temporary game directory that is current while a test runs, with the headless screen.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_utils.h"
#include "platform/dos.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

class GameDir : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tp_files_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        ui::StartHeadless();
        ui::ResetToolkit();
        dos::ResetDos();
        ResetShellState();
        ResetSettings();
        ResetFileUtils();
        ResetReportStore();
        Shell.WorkPath = dos::CurrentDir();
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::error_code ec;
        for (auto& p : std::filesystem::recursive_directory_iterator(dir_, ec))
            ::chmod(p.path().c_str(), p.is_directory() ? 0755 : 0644);
        std::filesystem::remove_all(dir_, ec);
    }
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
    std::filesystem::path dir_, old_;
};
