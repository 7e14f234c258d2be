#include "cli/drawing.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

// Under LeakSanitizer: fontconfig keeps its configuration until FcFini, which the briefing
// cannot call safely while pango's font threads may still use it; that is not a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

bool LoadDrawing(Drawing& drawing, std::string& why) {
    namespace fs = std::filesystem;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        why = "the drawing module cannot be found: where this program lies is not known";
        return false;
    }
    self[n] = '\0';
    // The build tree keeps it beside the program, an installation in lib/tankplot; never a
    // path from the environment or the current directory.
    const fs::path dir = fs::path(self).parent_path();
    std::string module;
    for (const fs::path& p : {dir / TP_BRIEFING_MODULE, dir.parent_path() / "lib" / "tankplot" / TP_BRIEFING_MODULE}) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            module = p.string();
            break;
        }
    }
    if (module.empty()) {
        why = std::string("the drawing module ") + TP_BRIEFING_MODULE + " is not installed beside " + dir.string() +
              "/tankplot-report (it is built when cairo and pango are: libcairo2-dev, libpango1.0-dev; tools/deps.sh)";
        return false;
    }
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        why = "the drawing library cannot be loaded: " + std::string(e ? e : module);
        return false;
    }
    // Stays loaded until the program ends.
    drawing.render = reinterpret_cast<TpBriefingRenderFn>(dlsym(handle, "TpBriefingRender"));
    drawing.missingFonts = reinterpret_cast<TpBriefingMissingFontsFn>(dlsym(handle, "TpBriefingMissingFonts"));
    if (!drawing.render || !drawing.missingFonts) {
        why = module + " is not the drawing module of this program";
        return false;
    }
    return true;
}
