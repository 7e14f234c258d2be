// Shared modules loaded for the rest of the run.
#include <dlfcn.h>

#include "platform/host.h"

namespace dos {

bool CanLoadModules() { return true; }

void* LoadModule(const std::string& hostPath, std::string& why) {
    void* module = ::dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* e = ::dlerror();
        why = e ? e : hostPath;
    }
    return module;
}

void* ModuleSymbol(void* module, const char* name) { return ::dlsym(module, name); }

}  // namespace dos
