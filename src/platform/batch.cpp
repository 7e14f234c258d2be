#include "platform/batch.h"

#include <cstdio>
#include <vector>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"

namespace batch {
namespace {

struct BatchState {
    std::string self;  // host path of this program's executable
};
BatchState State;

// Blanks and control characters (a stuffed Esc) separate words, as on a DOS command line.
std::vector<std::string> Words(const std::string& s) {
    // The cast matters where char is signed: a byte such as 0x81 would be negative, pass as blank
    // and split a word holding accented letters.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && blank(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !blank(s[j])) ++j;
        // Trailing blanks leave j equal to i, so no empty word is added.
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

int RunDosProgram(const std::string& hostPath, const std::vector<std::string>& words) {
    const std::string dosName = text::Upper(dos::HostBaseOf(hostPath));
    std::string why;
    const std::string emulator = dos::FindEmulator(why);
    if (emulator.empty()) {
        // Two lines, so that neither wraps in an 80-column terminal.
        std::printf("%s is a DOS program and needs DOSBox to run on %s;\n%s\n", dosName.c_str(), dos::SystemName(),
                    why.c_str());
        dos::WaitForKey();
        return 1;
    }
    std::string command = dosName;
    for (size_t i = 1; i < words.size(); ++i) command += " " + words[i];
    dos::SpawnOptions how;
    how.terminal = true;
    how.directory = dos::HostDirOf(hostPath);  // drive C is the program's own directory
    const int status = dos::Spawn(emulator, dos::EmulatorArgs(emulator, command), how);
    // What went wrong would be wiped at once by the batch file's CLS and the new start.
    if (status != 0) {
        if (status > 0)
            std::printf("The emulator %s ended with status %d.\n", dos::HostBaseOf(emulator).c_str(), status);
        dos::WaitForKey();
    }
    return status;
}

int RunFile(const std::string& hostPath, int depth);
int RunLines(const std::vector<std::string>& lines, int depth, const std::vector<dos::CalledProgram>& calls);

// Runs the program the first word names with the other words as its arguments; `kind` tells
// what it was.
int RunProgram(const std::vector<std::string>& words, int depth, dos::ProgramKind& kind) {
    const dos::FoundProgram program = dos::FindProgram(words[0]);
    kind = program.kind;
    switch (program.kind) {
        case dos::ProgramKind::None: std::puts("Bad command or file name"); return 1;
        case dos::ProgramKind::Batch:
            // Windows has its own interpreter for a player's batch file, as DOS had COMMAND.COM.
            if (!dos::IsWindowsBuild()) return RunFile(program.hostPath, depth + 1);
            break;
        case dos::ProgramKind::Dos: return RunDosProgram(program.hostPath, words);
        case dos::ProgramKind::Native: break;
    }
    std::vector<std::string> args = words;
    args[0] = program.hostPath;
    dos::SpawnOptions how;
    how.terminal = true;
    return dos::Spawn(program.hostPath, args, how);
}

int RunFile(const std::string& hostPath, int depth) {
    if (depth > kMaxCallDepth) {
        std::puts("Batch files call each other too deeply.");
        return 1;
    }
    std::vector<std::string> lines;
    if (!text::ReadLines(hostPath, lines)) {
        std::puts("Batch file missing");
        return 1;
    }
    return RunLines(lines, depth, {});
}

// The program a CALL names that the caller found itself, or nullptr.
const dos::CalledProgram* CalledBy(const std::vector<dos::CalledProgram>& calls, const std::string& word) {
    for (const dos::CalledProgram& call : calls)
        if (text::Upper(call.word) == text::Upper(word)) return &call;
    return nullptr;
}

int RunLines(const std::vector<std::string>& lines, int depth, const std::vector<dos::CalledProgram>& calls) {
    bool echo = true;
    int status = 0;
    for (std::string line : lines) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line.erase(0, start);
        bool quiet = false;
        if (line[0] == '@') {
            quiet = true;
            line.erase(0, 1);
        }
        std::vector<std::string> words = Words(line);
        if (words.empty() || line[0] == ':') continue;
        if (echo && !quiet) std::printf("%s\n", text::Utf8(line).c_str());
        const std::string command = text::Upper(words[0]);
        if (command == "REM") continue;
        if (command == "ECHO") {
            const std::string rest = words.size() > 1 ? text::Upper(words[1]) : "";
            if (words.size() == 2 && rest == "OFF") {
                echo = false;
            } else if (words.size() == 2 && rest == "ON") {
                echo = true;
            } else if (words.size() == 1) {
                std::puts(echo ? "ECHO is on" : "ECHO is off");
            } else {
                std::printf("%s\n", text::Utf8(line.substr(line.find_first_of(" \t") + 1)).c_str());
            }
        } else if (command == "CLS") {
            dos::ClearConsole();
        } else if (command == "CALL") {
            words.erase(words.begin());
            dos::ProgramKind kind;
            // The game the program checked runs in the emulator, whatever else bears its name.
            if (const dos::CalledProgram* call = words.empty() ? nullptr : CalledBy(calls, words[0]))
                status = RunDosProgram(call->hostPath, words);
            else if (!words.empty())
                status = RunProgram(words, depth, kind);
        } else if (command == "TANKPLOT" || command == "TANKPLOT.EXE") {
            std::vector<std::string> args = words;
            args[0] = "tankplot";
            return dos::StartProgramAgain(State.self, args);
        } else {
            // A batch file run without CALL does not come back, as in DOS.
            dos::ProgramKind kind;
            status = RunProgram(words, depth, kind);
            if (kind == dos::ProgramKind::Batch) return status;
        }
    }
    return status;
}

}  // namespace

void RememberSelf(const std::string& argv0) { State.self = dos::OwnExecutable(argv0); }

void SetSelfExecutable(const std::string& hostPath) { State.self = hostPath; }
void ResetBatch() { State = BatchState{}; }

int RunBatchFile(const std::string& hostPath) { return RunFile(hostPath, 0); }

int RunCommandLine(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return 0;
    dos::ProgramKind kind;
    return RunProgram(words, 0, kind);
}

int RunWrittenBatch(const std::string& line, const std::string& writtenBatch, const std::vector<std::string>& lines,
                    const std::vector<dos::CalledProgram>& calls) {
    const std::vector<std::string> words = Words(line);
    if (!words.empty() && text::Upper(words[0]) + ".BAT" == text::Upper(dos::HostBaseOf(writtenBatch)))
        return RunLines(lines, 0, calls);
    return RunCommandLine(line);
}

}  // namespace batch
