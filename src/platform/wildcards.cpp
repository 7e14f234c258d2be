// DOS names and wildcards: what fits 8.3 and what a pattern matches, the same on every system.
#include <cstring>

#include "platform/dos.h"

namespace dos {

namespace {

// The name as the eleven characters of a DOS directory entry, upper-cased: base padded to 8,
// extension to 3. Wildcards: "*" fills the rest of its part with "?".
void FcbForm(const std::string& s, char (&out)[11]) {
    // The fill below writes only the characters present, so the padding must be there first.
    std::memset(out, ' ', sizeof out);
    const size_t dot = s.find('.');
    auto fill = [&](size_t from, size_t to, size_t at, size_t width) {
        for (size_t i = 0; from + i < to && i < width; ++i) {
            char c = s[from + i];
            if (c == '*') {
                std::memset(out + at + i, '?', width - i);
                // Whatever follows the star in the same part is ignored, so "A*B" equals "A*".
                return;
            }
            out[at + i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    };
    fill(0, dot == std::string::npos ? s.size() : dot, 0, 8);
    if (dot != std::string::npos) fill(dot + 1, s.size(), 8, 3);
}

}  // namespace

// One write bit, for owner, group or others, is enough to make this false: 0444 is read-only, 0644
// is not.
bool IsReadOnlyMode(unsigned mode) { return (mode & 0222) == 0; }

// The base needs 1 to 8 characters and the extension may be empty, so "PLOT." fits while ".CFG"
// does not. Blanks, control codes and bytes from 127 up are refused.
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
    // FcbForm cuts long parts, so without this test "A.TEXT" would match "A.TEX".
    if (pattern.empty() || !Is83(name)) return false;
    char p[11], n[11];
    FcbForm(pattern, p);
    FcbForm(name, n);
    for (size_t i = 0; i < 11; ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

// The extension, trailing blanks and letter case do not matter: "con.txt" is a device name.
bool IsDeviceName(const std::string& component) {
    std::string base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '0' &&
           base[3] <= '9';
}

}  // namespace dos
