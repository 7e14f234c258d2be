// Shared modules on Windows: none. The briefing needs cairo and pango, which are not built for
// Windows, so nothing is loaded.
#include "platform/host.h"

namespace dos {

bool CanLoadModules() { return false; }

void* LoadModule(const std::string&, std::string& why) {
    why = "this build loads no modules";
    return nullptr;
}

void* ModuleSymbol(void*, const char*) { return nullptr; }

}  // namespace dos
