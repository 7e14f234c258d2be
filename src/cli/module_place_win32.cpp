// Where the program's modules lie on Windows: beside it, where the zip puts them.
#include "cli/drawing.h"

#include "platform/host.h"

// Only from beside the program, where the zip puts it; never from PATH or the current directory.
std::string FindModule(const char* name, std::string& dir) {
    const std::string self = dos::ExecutablePath();
    if (self.empty()) return "";
    dir = dos::HostDirOf(self);
    const std::string p = dos::JoinHostPath(dir, name);
    return dos::HostFileKind(p) == dos::FileKind::Regular ? p : "";
}

const char* BriefingModuleName() { return "tankplot-briefing.dll"; }

std::string MissingBriefingModule(const std::string& dir) {
    return std::string("the drawing module tankplot-briefing.dll is missing beside ") + dir +
           "/tankplot-report.exe (it comes with the program, in its zip)";
}
