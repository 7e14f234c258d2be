// The emulator that runs DOS programs: DOSBox or one of its offspring on the PATH.
#include <cstdlib>

#include "platform/host.h"
#include "platform/process.h"
#include "platform/system.h"

namespace dos {

namespace {

// The execute check alone would also pass a directory that may be entered, so the kind is tested
// first.
bool IsExecutableFile(const std::string& hostPath) {
    return HostFileKind(hostPath) == FileKind::Regular && CanEnter(hostPath);
}

}  // namespace

std::string FindEmulator(std::string& why) {
    why.clear();
    const char* named = std::getenv("TANKPLOT_DOSBOX");
    if (named && *named) {
        const std::string command = named;
        std::string found;
        // A name without a slash is looked up on the PATH, and one with a slash is taken as a
        // path. Either way a set variable decides alone: when it cannot be run, the result is
        // empty with the reason in why, and the usual names below are not tried.
        if (command.find('/') == std::string::npos) found = FindOnPath(command);
        else if (IsExecutableFile(command)) found = AbsoluteHostPath(command);  // the emulator runs elsewhere
        if (found.empty()) why = "TANKPLOT_DOSBOX names \"" + command + "\", which cannot be run.";
        return found;
    }
    for (const char* name : {"dosbox", "dosbox-x", "dosbox-staging"}) {
        const std::string found = FindOnPath(name);
        if (!found.empty()) return found;
    }
    why = "install it with \"sudo apt-get install dosbox\".";
    return "";
}

const char* SystemName() { return "Linux"; }

std::vector<std::string> EmulatorArgs(const std::string& emulator, const std::string& dosCommand) {
    // The -c commands run in order: C: becomes the directory the emulator is started in, so
    // dosCommand runs there, and the last one closes the emulator.
    return {HostBaseOf(emulator), "-noautoexec", "-c", "mount c .", "-c", "c:", "-c", dosCommand, "-c", "exit"};
}

}  // namespace dos
