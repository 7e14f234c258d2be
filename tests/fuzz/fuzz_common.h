// Shared pieces of the fuzz harnesses: a private working directory and input splitting.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

// A fresh directory for this process, made current once.
inline const std::string& WorkDir() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/tankplot-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made || chdir(made) != 0) std::abort();
        return std::string(made);
    }();
    return dir;
}

inline void Put(const std::string& name, const std::string& bytes) {
    std::ofstream out(WorkDir() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void Remove(const std::string& name) { unlink((WorkDir() + "/" + name).c_str()); }

// Splits the input at a separator byte sequence into at most `parts` pieces.
inline std::vector<std::string> Split(const uint8_t* data, size_t size, size_t parts,
                                      const std::string& sep = std::string("\xFE\xFE", 2)) {
    std::string all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() + 1 < parts) {
        size_t at = all.find(sep, start);
        if (at == std::string::npos) break;
        out.push_back(all.substr(start, at - start));
        start = at + sep.size();
    }
    out.push_back(all.substr(start));
    while (out.size() < parts) out.emplace_back();
    return out;
}

}  // namespace fuzz
