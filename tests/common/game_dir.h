// A temporary game directory for a test, and a test on a fresh program state inside one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

// A new empty directory under /tmp, current while the object lives; afterwards the previous
// directory is current again and the directory is removed with all it holds, read-only or not.
class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;

    // Files by name inside the directory.
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;  // "" when it cannot be read
    bool Has(const std::string& name) const;

    std::string path;

private:
    std::string previous_;
};

// Makes a file in the current directory one that is there but cannot be read: mode 000, or
// for root, whom modes do not stop, a link to a file that refuses every read. False, with a
// note, when neither is possible here.
bool MakeUnreadable(const std::string& name);

// A test of the DOS services in a fresh temporary directory, current while it runs, on a
// fresh DOS state; files by path, wherever they are.
class DosDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void Write(const std::filesystem::path& path, const std::string& bytes);
    static std::string Read(const std::filesystem::path& path);

    TempGameDir scratch_;
    const std::filesystem::path dir_ = scratch_.path;
};

// A test in its own temporary game directory on a fresh program state: everything reset
// (ResetAll), the headless screen, and the directory as the program's work path.
class GameDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Put(const std::string& name, const std::string& bytes) { dir().Write(name, bytes); }
    std::string Get(const std::string& name) const { return dir().Read(name); }
    bool Exists(const std::string& name) const { return dir().Has(name); }
    const TempGameDir& dir() const { return *gameDir_; }

    std::string dir_;  // the directory's path

private:
    std::optional<TempGameDir> gameDir_;
};
