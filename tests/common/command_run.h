// A program run through the shell with its standard output and error kept, for tests of the
// command-line programs.
#pragma once

#include <string>

struct CommandOutcome {
    int status = -1;  // its exit status, -1 when it did not exit
    std::string out, err;
};

// The whole file's bytes (empty when it cannot be read).
std::string FileBytes(const std::string& path);
// Runs `command` (words for the shell, no redirection of its own), its output and error kept
// in files of `scratchDir` meanwhile.
CommandOutcome RunCapturing(const std::string& command, const std::string& scratchDir);
