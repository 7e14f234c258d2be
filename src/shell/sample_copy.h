// tankplot --sample [DIR]: a copy of the sample game directory to try the program in.
#pragma once

#include <string>
#include <vector>

// The sample game directory for a program in executableDir: ../share/tankplot/sample as
// installed, else share/tankplot/sample beside a program run from its build directory.
// Empty when neither exists.
std::string FindSampleDirectory(const std::string& executableDir);

// Copies the directory `from` into `to`, which must not exist or be an empty directory (its
// parents are made). Says what it did on stdout, or why not on stderr; the exit status.
int CopySampleDirectory(const std::string& from, const std::string& to);

// The --sample switch: args are what follows it (at most one directory, ./tankplot-sample
// when none). Finds the sample beside this program; the exit status.
int RunSampleSwitch(const std::vector<std::string>& args);
