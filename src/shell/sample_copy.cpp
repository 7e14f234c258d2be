// Copies the bundled sample game directory, so that an installed program can be tried the way
// the checkout's run command tries it.
#include "shell/sample_copy.h"

#include <cstdio>
#include <cstring>

#include "platform/host.h"

namespace {

const char* const kDefaultTarget = "tankplot-sample";

void Say(std::FILE* to, const std::string& text) { std::fputs(text.c_str(), to); }

// The size test keeps the root "/" as it is, while "dir//" becomes "dir", so that asking for the
// parent starts from the last name and not from an empty one.
std::string WithoutEndSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// A path made only of the listed characters comes back as it is. Otherwise it is put in single
// quotes, and a quote inside closes the word, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'. A blank or a "~" is enough to cause quoting.
std::string ShellWord(const std::string& path) {
    if (path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+,:@%=-") ==
        std::string::npos)
        return path;
    std::string quoted = "'";
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CmdWord(const std::string& path) {
    std::string word = path;
    for (char& c : word)
        if (c == '/') c = '\\';
    // The characters cmd's own help says need quotes in a file name, and those it redirects or
    // pipes with; a Windows path holds no quote.
    if (!word.empty() && word.find_first_of(" \t&()[]{}^=;!'+,`~|<>") == std::string::npos) return word;
    return "\"" + word + "\"";
}

std::string NextCommand(const std::string& target, bool windows) {
    if (windows) return "cd /d " + CmdWord(target) + " && tankplot /O";
    return "cd " + ShellWord(target) + " && tankplot /O";
}

// The candidates are tried in order and the first directory found wins, so an installed sample
// goes before one beside the program. An unknown program directory gives the empty string at once.
std::string FindSampleDirectory(const std::string& executableDir) {
    if (executableDir.empty()) return "";
    // Installed, in a build directory, and in the Windows zip (sample beside the program).
    for (const char* candidate : {"../share/tankplot/sample", "share/tankplot/sample", "sample"}) {
        const std::string dir = dos::JoinHostPath(executableDir, candidate);
        if (dos::HostFileKind(dir) == dos::FileKind::Directory) return dos::AbsoluteHostPath(dir);
    }
    return "";
}

int CopySampleDirectory(const std::string& from, const std::string& to) {
    const std::string target = dos::AbsoluteHostPath(to);
    bool made = false;
    if (dos::HostEntryExists(target)) {
        if (dos::HostFileKind(target) != dos::FileKind::Directory) {
            Say(stderr, "tankplot: " + to + " exists and is not a directory.\n");
            return 1;
        }
        bool empty = false;
        if (const int error = dos::IsEmptyDirectory(target, empty)) {
            Say(stderr, "tankplot: cannot read " + to + ": " + std::strerror(error) + "\n");
            return 1;
        }
        if (!empty) {
            Say(stderr, "tankplot: " + to + " already exists and is not empty; name a new directory: tankplot --sample DIR\n");
            return 1;
        }
    } else {
        // A mistyped parent is not made: it would leave directories nobody asked for.
        if (dos::HostFileKind(dos::HostDirOf(WithoutEndSlash(target))) != dos::FileKind::Directory) {
            Say(stderr, "tankplot: cannot make " + to + ": there is no directory " +
                            dos::HostDirOf(WithoutEndSlash(to)) + ".\n");
            return 2;
        }
        if (const int error = dos::MakeHostDirectories(target)) {
            Say(stderr, "tankplot: cannot make " + to + ": " + std::strerror(error) + "\n");
            return 1;
        }
        made = true;
    }
    // A failed copy leaves nothing of itself in the target, which was new or empty.
    if (const int error = dos::CopyTree(from, target)) {
        Say(stderr, "tankplot: cannot copy the sample game directory to " + to + ": " + std::strerror(error) + "\n");
        if (made) dos::RemoveTree(target);
        return 1;
    }
    const bool windows = dos::IsWindowsBuild();
    Say(stdout, "The sample game directory is now in " + (windows ? dos::SystemPath(target) : target) + ".\n");
    Say(stdout, "Try it there with /O (it holds no FALCON3.EXE):\n  " + NextCommand(target, windows) + "\n");
    return 0;
}

int RunSampleSwitch(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        Say(stderr, "Usage: tankplot --sample [DIR]\n");
        return 2;
    }
    const std::string self = dos::ExecutablePath();
    // An unknown program path leaves `from` empty, so it ends in the same message as a sample that
    // was not found.
    const std::string from = self.empty() ? "" : FindSampleDirectory(dos::HostDirOf(self));
    if (from.empty()) {
        Say(stderr, "tankplot: the sample game directory is not installed (looked for "
                    "../share/tankplot/sample beside " + (self.empty() ? std::string("this program") : self) + ").\n");
        return 1;
    }
    return CopySampleDirectory(from, args.empty() ? kDefaultTarget : args[0]);
}
