#include "cli/drawing.h"

#include "platform/host.h"

// Under LeakSanitizer: fontconfig keeps its configuration until FcFini, which the briefing
// cannot call safely while pango's font threads may still use it; that is not a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Nor is its "Suppressions used" list anything the user of a report should see on stderr.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

bool LoadDrawing(Drawing& drawing, std::string& why) {
    if (dos::ExecutablePath().empty()) {
        why = "the drawing module cannot be found: where this program lies is not known";
        return false;
    }
    std::string dir;
    const std::string module = FindModule(BriefingModuleName(), dir);
    if (module.empty()) {
        why = MissingBriefingModule(dir);
        return false;
    }
    std::string error;
    void* handle = dos::LoadModule(module, error);
    if (!handle) {
        why = "the drawing library cannot be loaded: " + error;
        return false;
    }
    drawing.draw = reinterpret_cast<TpBriefingDrawFn>(dos::ModuleSymbol(handle, "TpBriefingDraw"));
    drawing.missingFonts =
        reinterpret_cast<TpBriefingMissingFontsFn>(dos::ModuleSymbol(handle, "TpBriefingMissingFonts"));
    drawing.renderReport =
        reinterpret_cast<TpBriefingRenderReportFn>(dos::ModuleSymbol(handle, "TpBriefingRenderReport"));
    if (!drawing.draw || !drawing.missingFonts || !drawing.renderReport) {
        why = module + " is not the drawing module of this program";
        return false;
    }
    return true;
}
