// Shared pieces of the fuzz harnesses: a private working directory and input splitting.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

// A fresh directory for this process under TMPDIR (else /tmp), made current once and removed
// when the process exits.
inline const std::string& WorkDir() {
    // Never destroyed, so that the removal at exit still has the name.
    static const std::string* dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : "/tmp";
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        std::string tmpl = base + "/tankplot-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl.data());
        if (!made || chdir(made) != 0) std::abort();
        return new std::string(made);
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(*dir, ignored);
    }) == 0;
    (void)removedAtExit;
    return *dir;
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
