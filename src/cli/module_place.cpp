// Where the program's modules lie: beside it in the build tree, in lib/tankplot when installed.
#include "cli/drawing.h"

#include "platform/host.h"

std::string FindModule(const char* name, std::string& dir) {
    const std::string self = dos::ExecutablePath();
    if (self.empty()) return "";
    // The build tree keeps it beside the program, an installation in lib/tankplot; never a
    // path from the environment or the current directory.
    dir = dos::HostDirOf(self);
    for (const std::string& p : {dos::JoinHostPath(dir, name),
                                 dos::JoinHostPath(dos::HostDirOf(dir), std::string("lib/tankplot/") + name)}) {
        if (dos::HostFileKind(p) == dos::FileKind::Regular) return p;
    }
    return "";
}

const char* BriefingModuleName() { return TP_BRIEFING_MODULE; }

std::string MissingBriefingModule(const std::string& dir) {
    return std::string("the drawing module ") + TP_BRIEFING_MODULE + " is not installed beside " + dir +
           "/tankplot-report (it is built when cairo and pango are: libcairo2-dev, libpango1.0-dev; tools/deps.sh)";
}
