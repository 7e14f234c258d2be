// The DOS wildcard matcher and the file specification parser on any texts.
#include <cstdint>
#include <string>

#include "files/file_utils.h"
#include "fuzz_common.h"
#include "platform/dos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkDir();
    auto parts = fuzz::Split(data, size, 2, std::string(1, '\0'));
    dos::WildcardMatch(parts[0], parts[1]);
    dos::Is83(parts[1]);
    if (parts[0].size() < 200) {
        std::string spec = parts[0];
        ParseFileSpec(spec);
        IsValidFileName(parts[1]);
    }
    return 0;
}
