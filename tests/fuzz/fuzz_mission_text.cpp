// The campaign's ".MTV" file as any bytes: its first line and both ways of cutting it.
#include <cstdint>
#include <string>

#include "analysis/fuel_reports.h"
#include "fuzz_common.h"
#include "mission/game_files.h"
#include "analysis/printouts.h"
#include "reports/print.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkDir();
    fuzz::Put("SQUAD1.MTV", std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    if (ReadFirstTextLine("SQUAD1.MTV", line)) {
        CutMissionText(line);
        WrapMissionText(line);
    }
    return 0;
}
