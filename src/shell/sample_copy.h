// tankplot --sample [DIR]: a copy of the sample game directory to try the program in.
#pragma once

#include <string>
#include <vector>

// A host path as one word for the shell, quoted only where it needs to be, so that a suggested
// command can be pasted as it is.
std::string ShellWord(const std::string& path);
// A path as one word for cmd.exe: "\" throughout, in double quotes where cmd would split it
// or act on a character of it.
std::string CmdWord(const std::string& path);
// The command that tries the sample copied to `target`: in cmd's form on Windows
// (cd /d "C:\try\My dir" && tankplot /O), else in the shell's.
std::string NextCommand(const std::string& target, bool windows);

// The sample game directory for a program in executableDir: ../share/tankplot/sample as
// installed, else share/tankplot/sample beside a program run from its build directory.
// Empty when neither exists.
std::string FindSampleDirectory(const std::string& executableDir);

// Copies the directory `from` into `to`, which must be an empty directory or a new one in a
// directory that exists (status 2 when that is missing). Says what it did on stdout, or why
// not on stderr; the exit status. Only a directory it made itself is removed after a failure.
int CopySampleDirectory(const std::string& from, const std::string& to);

// The --sample switch: args are what follows it (at most one directory, ./tankplot-sample
// when none). Finds the sample beside this program; the exit status.
int RunSampleSwitch(const std::vector<std::string>& args);
