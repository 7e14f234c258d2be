// Copies the bundled sample game directory, so that an installed program can be tried the way
// the checkout's run command tries it.
#include "shell/sample_copy.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const kDefaultTarget = "tankplot-sample";

void Say(std::FILE* to, const std::string& text) { std::fputs(text.c_str(), to); }

// The path as one word for the shell, so that the suggested command can be pasted as it is.
std::string ShellWord(const std::string& path) {
    if (path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+,:@%=-") ==
        std::string::npos)
        return path;
    std::string quoted = "'";
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string FindSampleDirectory(const std::string& executableDir) {
    if (executableDir.empty()) return "";
    const fs::path dir(executableDir);
    for (const fs::path& candidate : {dir / ".." / "share" / "tankplot" / "sample", dir / "share" / "tankplot" / "sample"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return "";
}

int CopySampleDirectory(const std::string& from, const std::string& to) {
    std::error_code ec;
    const fs::path target = fs::absolute(to, ec).lexically_normal();
    const fs::file_status status = fs::symlink_status(target, ec);
    bool made = false;
    if (fs::exists(status)) {
        if (!fs::is_directory(fs::status(target, ec))) {
            Say(stderr, "tankplot: " + to + " exists and is not a directory.\n");
            return 1;
        }
        const bool empty = fs::is_empty(target, ec);
        if (ec) {
            Say(stderr, "tankplot: cannot read " + to + ": " + ec.message() + "\n");
            return 1;
        }
        if (!empty) {
            Say(stderr, "tankplot: " + to + " already exists and is not empty; name a new directory: tankplot --sample DIR\n");
            return 1;
        }
    } else {
        made = fs::create_directories(target, ec);
        if (ec) {
            Say(stderr, "tankplot: cannot make " + to + ": " + ec.message() + "\n");
            return 1;
        }
    }
    fs::copy(from, target, fs::copy_options::recursive, ec);
    if (ec) {
        Say(stderr, "tankplot: cannot copy the sample game directory to " + to + ": " + ec.message() + "\n");
        // Leave no half copy: the target was new or empty.
        std::error_code ignored;
        if (made) {
            fs::remove_all(target, ignored);
        } else {
            for (const auto& entry : fs::directory_iterator(target, ignored)) fs::remove_all(entry.path(), ignored);
        }
        return 1;
    }
    Say(stdout, "The sample game directory is now in " + target.string() + ".\n");
    Say(stdout, "Try it there with /O (it holds no FALCON3.EXE):\n  cd " + ShellWord(target.string()) + " && tankplot /O\n");
    return 0;
}

int RunSampleSwitch(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        Say(stderr, "Usage: tankplot --sample [DIR]\n");
        return 1;
    }
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const std::string from = ec ? "" : FindSampleDirectory(self.parent_path().string());
    if (from.empty()) {
        Say(stderr, "tankplot: the sample game directory is not installed (looked for "
                    "../share/tankplot/sample beside " + (ec ? std::string("this program") : self.string()) + ").\n");
        return 1;
    }
    return CopySampleDirectory(from, args.empty() ? kDefaultTarget : args[0]);
}
