// Looks for the game where the player's DOSBox set-up says it is, to name it when the current
// directory has no FALCON3.EXE. It only reads and suggests; it never starts anywhere.
#include "shell/find_game.h"

#include <algorithm>
#include <cctype>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "shell/sample_copy.h"

namespace {

// Turns DOSBox configuration text into printable hints that name the directory holding the game.
// MountedDriveC picks the drive C folders out of a configuration, DosboxDriveC or
// DosboxDriveCWindows makes them absolute paths, GameDirIn searches each one, and DosboxGameHints
// or DosboxGameHintsWindows words the finds. Listings are sorted, so the same disk gives the same
// hints in the same order. A directory or file that cannot be read yields nothing and the search
// goes on.
std::string Trim(const std::string& s) {
    const size_t from = s.find_first_not_of(" \t");
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(" \t") + 1 - from);
}

// Words as DOSBox's command line splits them: blanks between, double quotes around a blank.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // `any` tells an empty word from no word: a pair of quotes with nothing between sets it
    // without adding a character, so an empty word is kept, while a second blank in a row adds
    // nothing. The quotes themselves are dropped.
    bool quoted = false, any = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

std::string Tilde(const std::string& path, const std::string& home) {
    // An empty home would make the prefix below a bare "/", and /dos would be shown as ~/dos.
    if (home.empty() || home == "/") return path;
    if (path == home) return "~";
    // The "/" is part of the comparison, so with home /home/me the path /home/me2/dos stays as it
    // is.
    if (path.compare(0, home.size() + 1, home + "/") == 0) return "~/" + path.substr(home.size() + 1);
    return path;
}

// The path for a shell command: "~/" outside the quotes, so that the shell still expands it.
std::string CommandWord(const std::string& path, const std::string& home) {
    const std::string shown = Tilde(path, home);
    // "~" is not among the characters ShellWord leaves plain, so it would come back quoted and the
    // shell would look for a folder of that name. Below, ~/my games/F3 becomes ~/'my games/F3'.
    if (shown == "~") return shown;
    if (shown.compare(0, 2, "~/") == 0) return "~/" + ShellWord(shown.substr(2));
    return ShellWord(shown);
}

bool HoldsGame(const std::string& dir) {
    std::vector<std::string> names;
    if (dos::ListHostDir(dir, names) != 0) return false;
    for (const auto& name : names)
        if (text::Upper(name) == "FALCON3.EXE" &&
            dos::HostFileKind(dos::JoinHostPath(dir, name)) == dos::FileKind::Regular)
            return true;
    return false;
}

// The folders of a directory, by name.
std::vector<std::string> Folders(const std::string& dir) {
    std::vector<std::string> names, folders;
    if (dos::ListHostDir(dir, names) != 0) return folders;
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        const std::string path = dos::JoinHostPath(dir, name);
        if (dos::HostFileKind(path) == dos::FileKind::Directory) folders.push_back(path);
    }
    return folders;
}

// The drive itself first, then its folders by name, then theirs (C:\GAMES\FALCON3).
std::string GameDirIn(const std::string& drive) {
    if (HoldsGame(drive)) return drive;
    // The first level is tried in full before the second, so /dos/ZED with the game in it wins
    // over /dos/ABC/FALCON3. Stopping at two levels keeps a drive mounted on a whole home
    // directory from being walked to the bottom.
    const std::vector<std::string> folders = Folders(drive);
    for (const auto& dir : folders)
        if (HoldsGame(dir)) return dir;
    for (const auto& folder : folders)
        for (const auto& dir : Folders(folder))
            if (HoldsGame(dir)) return dir;
    return "";
}

// A hint in lines of at most 79 columns, each path and the command kept whole, so that the
// command can be copied from one line.
std::vector<std::string> HintLines(const std::string& drive, const std::string& game, const std::string& command) {
    const std::vector<std::string> words = {"Your", "DOSBox", "configuration", "mounts", "C:", "on", drive + ";",
                                            "FALCON3.EXE", "is", "in", game + ":", command};
    std::vector<std::string> lines;
    std::string line;
    for (const auto& word : words) {
        // The 1 is the blank before the word: 70 columns and a word of 8 make 79 and fit, a word
        // of 9 starts a new line. A path or command longer than 79 gets a line of its own and runs
        // over.
        if (!line.empty() && line.size() + 1 + word.size() > 79) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> ConfigFiles(const std::string& dir) {
    std::vector<std::string> names, files;
    if (dos::ListHostDir(dir, names) != 0) return files;
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        if (name.size() > 5 && text::Lower(name.substr(name.size() - 5)) == ".conf")
            files.push_back(dos::JoinHostPath(dir, name));
    return files;
}

// The folders that the [autoexec] section's "mount c" lines name, as written.
std::vector<std::string> MountedDriveC(const std::string& configText) {
    std::vector<std::string> paths;
    bool autoexec = false;
    for (const auto& raw : text::SplitLines(configText)) {
        std::string line = Trim(raw);
        // A header switches the flag both ways: [AUTOEXEC] in any letter case turns it on and
        // another header turns it off, so a mount line in a different section is not taken.
        if (!line.empty() && line[0] == '[') {
            autoexec = text::Lower(line) == "[autoexec]";
            continue;
        }
        if (!autoexec) continue;
        if (!line.empty() && line[0] == '@') line.erase(0, 1);
        const std::vector<std::string> words = Words(line);
        // Command, drive and folder are needed; options after the folder are ignored. A line that
        // starts with rem or # fails the test on its first word.
        if (words.size() < 3 || text::Lower(words[0]) != "mount") continue;
        const std::string drive = text::Lower(words[1]);
        if (drive == "c" || drive == "c:") paths.push_back(words[2]);
    }
    return paths;
}

}  // namespace

std::vector<std::string> DosboxDriveC(const std::string& configText, const std::string& home) {
    std::vector<std::string> drives;
    for (std::string path : MountedDriveC(configText)) {
        if (path == "~" || path.compare(0, 2, "~/") == 0) {
            // Without a home, ~/dos would turn into /dos, a different folder.
            if (home.empty()) continue;
            path = home + path.substr(1);
        }
        // This also drops ~name/dos, which was not expanded above. Slashes at the end go next, but
        // "/" itself is kept.
        if (path.empty() || path[0] != '/') continue;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        drives.push_back(path);
    }
    return drives;
}

// A DOSBox configuration is a few hundred lines: one without end is read no further.
constexpr int64_t kDosboxConfigMost = 1024 * 1024;

std::vector<std::string> DosboxGameHints(const std::string& home, const std::string& configHome) {
    std::vector<std::string> hints, found;
    if (home.empty()) return hints;
    const std::string config = configHome.empty() ? dos::JoinHostPath(home, ".config") : configHome;
    std::vector<std::string> files = ConfigFiles(dos::JoinHostPath(home, ".dosbox"));
    for (const char* emulator : {"dosbox", "dosbox-x"})
        for (const auto& file : ConfigFiles(dos::JoinHostPath(config, emulator))) files.push_back(file);
    for (const auto& file : files) {
        std::string bytes;
        if (!dos::ReadHostFile(file, bytes, kDosboxConfigMost)) continue;
        for (const auto& drive : DosboxDriveC(bytes, home)) {
            const std::string game = GameDirIn(drive);
            // Compared by game directory, not by drive: configurations that mount ~/dos and ~ can
            // both lead to ~/dos/FALCON3, and then only the first is told.
            if (game.empty() || std::find(found.begin(), found.end(), game) != found.end()) continue;
            found.push_back(game);
            for (const auto& line :
                 HintLines(Tilde(drive, home), Tilde(game, home), "tankplot --game " + CommandWord(game, home)))
                hints.push_back(line);
        }
    }
    return hints;
}

std::vector<std::string> DosboxDriveCWindows(const std::string& configText) {
    std::vector<std::string> drives;
    for (std::string path : MountedDriveC(configText)) {
        // C:DOS without the slash is relative to that drive's current folder, so it does not pass.
        // The cast keeps isalpha defined for a char with a negative value.
        const bool absolute = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                              (path[2] == '\\' || path[2] == '/');
        if (!absolute) continue;
        for (char& c : path)
            if (c == '/') c = '\\';
        while (path.size() > 3 && path.back() == '\\') path.pop_back();
        drives.push_back(path);
    }
    return drives;
}

std::vector<std::string> DosboxGameHintsWindows(const std::vector<std::string>& configDirs) {
    std::vector<std::string> hints, found;
    for (const auto& dir : configDirs) {
        if (dir.empty()) continue;
        for (const auto& file : ConfigFiles(dir)) {
            std::string bytes;
            if (!dos::ReadHostFile(file, bytes)) continue;
            for (const auto& drive : DosboxDriveCWindows(bytes)) {
                std::string game = GameDirIn(drive);
                for (char& c : game)
                    if (c == '/') c = '\\';
                // Windows file names ignore letter case, so C:\Dos and c:\DOS are one find; the
                // hint itself keeps the path's own spelling.
                if (game.empty() || std::find(found.begin(), found.end(), text::Upper(game)) != found.end()) continue;
                found.push_back(text::Upper(game));
                hints.push_back("Your DOSBox configuration mounts C: on " + drive + "; FALCON3.EXE is in " + game +
                                ": tankplot --game " + CmdWord(game));
            }
        }
    }
    return hints;
}
