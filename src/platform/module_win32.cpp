// Modules on Windows: DLLs loaded for the rest of the run, by their full path only.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include "platform/host.h"
#include "platform/win32.h"

namespace dos {

bool CanLoadModules() { return true; }

void* LoadModule(const std::string& hostPath, std::string& why) {
    // The DLLs it needs are looked for beside it and in the system's folder, never in the
    // current directory or along PATH.
    HMODULE module = LoadLibraryExW(win32::WidePath(hostPath).c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) {
        const DWORD error = GetLastError();
        wchar_t* text = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::string message = text ? win32::Utf8(text) : "";
        if (text) LocalFree(text);
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
            message.pop_back();
        why = hostPath + ": " + (message.empty() ? "error " + std::to_string(error) : message);
    }
    return module;
}

void* ModuleSymbol(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace dos
