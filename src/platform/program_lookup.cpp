// The lookup of a program as DOS finds it, the same on every system.
#include "platform/dos.h"
#include "platform/process.h"
#include "platform/system.h"

namespace dos {

// A word without a directory is tried as it stands first, then in the PATH directories in order,
// and all its names are tried in one directory before the next. PLOT gives PLOT.COM, PLOT.EXE,
// PLOT.BAT and PLOT, in that order.
FoundProgram FindProgram(const std::string& word) {
    if (word.empty()) return {};
    const size_t cut = word.find_last_of("\\/:");
    const bool hasDirectory = cut != std::string::npos;
    // Only a dot after the last separator counts as an extension, so ..\TOOLS\PLOT still gets the
    // three endings.
    const bool hasExtension = word.find('.', hasDirectory ? cut + 1 : 0) != std::string::npos;
    std::vector<std::string> names;
    if (hasExtension) names = {word};
    else names = {word + ".COM", word + ".EXE", word + ".BAT", word};
    std::vector<std::string> dirs = {""};
    if (!hasDirectory)
        for (const std::string& dir : PathDirectories()) dirs.push_back(dir);
    for (const std::string& dir : dirs)
        for (const std::string& name : names) {
            const std::string hostPath = HostPath(dir.empty() ? name : dir + "/" + name);
            const ProgramKind kind = ProgramKindOf(hostPath);
            if (kind != ProgramKind::None) return {kind, hostPath};
        }
    return {};
}

bool SafeForCommandInterpreter(const std::string& word) { return word.find_first_of("%^&|<>!\"") == std::string::npos; }

}  // namespace dos
