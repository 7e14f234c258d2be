// A squad file and "SQDNAMES.STR" as any bytes: description, squadron name, pilot records.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "mission/game_files.h"

// Feeds the input to the squad readers: bytes before the first FE FE become the squad file, the
// rest the names file, which is empty without that separator.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkDir();
    auto parts = fuzz::Split(data, size, 2);
    fuzz::Put("SQUAD1.SQU", parts[0]);
    fuzz::Put("SQDNAMES.STR", parts[1]);
    SquadInfo info;
    if (ReadSquadFile("SQUAD1.SQU", info)) {
        std::string name;
        ReadSquadronName(info.squadronNumber, name);
        RankText(info.rankCode);
    }
    // Runs even when the squad file is refused, so name lookup still meets negative and large
    // numbers.
    for (int n : {-1, 0, 1, 2, 127, 128, 32767}) {
        std::string name;
        ReadSquadronName(n, name);
    }
    ReadPilotRecords("SQUAD1.SQU", 30);
    return 0;
}
