/*
 * Finds the drawing DLL in the program's own directory, loads it and looks up the three functions
 * the caller draws with. Each step depends on the one before, and the first that fails puts its
 * reason in `why`. The full path is built from the executable's, so the system's search order
 * plays no part.
 */
#include "cli/drawing.h"

#include "platform/host.h"

namespace {
constexpr const char* kModule = "tankplot-briefing.dll";
}

// Only from beside the program, where the zip puts it; never from PATH or the current directory.
std::string FindModule(const char* name, std::string& dir) {
    const std::string self = dos::ExecutablePath();
    // `dir` is left unset here, but it is set when only the module is missing, so a message can
    // name it.
    if (self.empty()) return "";
    dir = dos::HostDirOf(self);
    const std::string p = dos::JoinHostPath(dir, name);
    return dos::HostFileKind(p) == dos::FileKind::Regular ? p : "";
}

bool LoadDrawing(Drawing& drawing, std::string& why) {
    const std::string self = dos::ExecutablePath();
    if (self.empty()) {
        why = "the drawing module cannot be found: where this program lies is not known";
        return false;
    }
    // Only from beside the program, where the zip puts it; never from PATH or the current directory.
    const std::string dir = dos::HostDirOf(self);
    const std::string module = dos::JoinHostPath(dir, kModule);
    if (dos::HostFileKind(module) != dos::FileKind::Regular) {
        why = std::string("the drawing module ") + kModule + " is missing beside " + dir +
              "/tankplot-report.exe (it comes with the program, in its zip)";
        return false;
    }
    std::string error;
    // The handle is not released after success, because the pointers in `drawing` lead into the
    // loaded module.
    void* handle = dos::LoadModule(module, error);
    if (!handle) {
        why = "the drawing module cannot be loaded: " + error;
        return false;
    }
    drawing.draw = reinterpret_cast<TpBriefingDrawFn>(dos::ModuleSymbol(handle, "TpBriefingDraw"));
    drawing.missingFonts =
        reinterpret_cast<TpBriefingMissingFontsFn>(dos::ModuleSymbol(handle, "TpBriefingMissingFonts"));
    drawing.renderReport =
        reinterpret_cast<TpBriefingRenderReportFn>(dos::ModuleSymbol(handle, "TpBriefingRenderReport"));
    // Use `drawing` only after true: some pointers may be set on failure.
    if (!drawing.draw || !drawing.missingFonts || !drawing.renderReport) {
        why = module + " is not the drawing module of this program";
        return false;
    }
    return true;
}
