// A scratch game directory for one test: created empty, made current, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lib/gamefile_writer.h"

class GameDir : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        // mkdtemp replaces the six X's in place, so this must be a writable array and not a string
        // literal.
        char pattern[] = "/tmp/tp_mission_XXXXXX";
        dir_ = mkdtemp(pattern);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // Leaves dir_ before deleting it, so that the process does not stand in a directory that
        // is gone.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    void Put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(gamefile::WriteBytes(dir_ + "/" + name, bytes)) << name;
    }
    std::string dir_;

private:
    std::filesystem::path old_;
};
