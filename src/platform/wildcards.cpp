// DOS names and wildcards: what fits 8.3 and what a pattern matches, the same on every system.
#include <cstring>

#include "platform/dos.h"
#include "platform/text.h"

namespace dos {

namespace {

// The name as the eleven characters of a DOS directory entry: base padded to 8, extension to 3.
// Wildcards: "*" fills the rest of its part with "?".
std::string FcbForm(const std::string& s) {
    std::string out(11, ' ');
    size_t dot = s.find('.');
    std::string base = text::Upper(s.substr(0, dot));
    std::string ext = dot == std::string::npos ? "" : text::Upper(s.substr(dot + 1));
    auto fill = [&out](const std::string& part, size_t at, size_t width) {
        for (size_t i = 0; i < part.size() && i < width; ++i) {
            if (part[i] == '*') {
                for (size_t j = i; j < width; ++j) out[at + j] = '?';
                return;
            }
            out[at + i] = part[i];
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

}  // namespace

bool IsReadOnlyMode(unsigned mode) { return (mode & 0222) == 0; }

bool Is83(const std::string& name) {
    if (name.empty()) return false;
    size_t dot = name.find('.');
    size_t baseLen = dot == std::string::npos ? name.size() : dot;
    if (baseLen == 0 || baseLen > 8) return false;
    if (dot != std::string::npos) {
        std::string ext = name.substr(dot + 1);
        if (ext.size() > 3 || ext.find('.') != std::string::npos) return false;
    }
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127) return false;
        if (std::strchr("\"*+,/:;<=>?[\\]|", c)) return false;
    }
    return true;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    if (pattern.empty() || !Is83(name)) return false;
    std::string p = FcbForm(pattern), n = FcbForm(name);
    for (size_t i = 0; i < 11; ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

}  // namespace dos
