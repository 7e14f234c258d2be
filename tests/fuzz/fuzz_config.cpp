// TANKPLOT.CFG as any bytes: read, then written back as seven lines.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "state/settings_file.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkDir();
    fuzz::Put("TANKPLOT.CFG", std::string(reinterpret_cast<const char*>(data), size));
    ResetShellState();
    ResetSettings();
    ReadSettings();
    if (SettingsFileLines().size() != 7) __builtin_trap();
    return 0;
}
