/*
 * Converts text between code page 437 and UTF-8, numbers to and from their BASIC text forms, and
 * lists of lines to and from file data. Both directions of the character conversion read the same
 * 256-entry table, so a change to an entry alters output and input together. The narrower rounding
 * functions build on the 64-bit one, and the printed number forms on NumText. LineBuilder collects
 * a pending line that reaches its list only when End is called, by the caller or by Col.
 */
#include "platform/text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/dos.h"

namespace text {

namespace {

// Indexed by the CP437 byte. Entries 0 and 32 are both a blank, so byte 0 cannot be recovered from
// its code point.
const char32_t kGlyphs[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Writes one to four bytes, the lead byte holding the top bits and each later byte six more:
// U+2666 becomes E2 99 A6.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t GlyphOf(unsigned char byte) { return kGlyphs[byte]; }

// Code points below 0x80 are their own byte, control codes included; the others are searched for
// in the table. U+00E9 gives 130 and U+2666 gives 4.
int ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int b = 128; b < 256; ++b)
        if (kGlyphs[b] == cp) return b;
    // Starts at 1 because entry 0 is a blank, which the first test has already answered.
    for (int b = 1; b < 32; ++b)
        if (kGlyphs[b] == cp) return b;
    // The picture of byte 127 lies outside both loops.
    if (cp == 0x2302) return 127;
    return -1;
}

std::string Cp437(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        size_t len = 1;
        // The lead byte tells the length of the sequence and gives its top bits; the tests run
        // from the highest range down, so each needs only a lower bound.
        if (c >= 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            len = 2;
            cp = c & 0x1F;
        }
        if (len > 1) {
            // A sequence cut off by the end of the text gives a single '?' and ends the
            // conversion, so nothing is read past the end.
            if (i + len > utf8.size()) {
                out += '?';
                break;
            }
            // E2 99 A6 starts as 0x2, becomes 0x99 and then 0x2666.
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        int b = ByteOf(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
        i += len;
    }
    return out;
}

// Byte 0 comes out as a blank, so it does not survive a round trip through Cp437.
std::string Utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char ch : cp437) {
        unsigned char b = static_cast<unsigned char>(ch);
        // Line ends and tabs stay themselves outside the terminal.
        if (b == '\n' || b == '\r' || b == '\t' || b == '\f')
            out += ch;
        else
            AppendUtf8(out, kGlyphs[b]);
    }
    return out;
}

int64_t RoundEven(double value) {
    // NaN fails both range comparisons below and would reach the cast, so it is answered first.
    if (std::isnan(value)) return 0;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(value);
    // The limit lies a little below 2^63, about 9.223e18, so whatever passes both tests fits the
    // cast. Values from 9.2e18 up already give the maximum.
    if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

// Rounds once in 64 bits and then clamps, so NaN and infinities are already settled by RoundEven.
int32_t RoundEven32(double value) {
    int64_t r = RoundEven(value);
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int16_t RoundEven16(double value) {
    int64_t r = RoundEven(value);
    if (r > 32767) return 32767;
    if (r < -32768) return -32768;
    return static_cast<int16_t>(r);
}

// Keeps the low 16 bits and reads them as signed: 40000 becomes -25536.
int16_t Wrap16(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

std::string Digits(int64_t value) { return std::to_string(value); }

std::string NumText(int64_t value) {
    if (value >= 0) return " " + std::to_string(value);
    // Negated as unsigned, since the smallest int64_t has no positive counterpart in its own type.
    return "-" + std::to_string(0ULL - static_cast<uint64_t>(value));
}

std::string Printed(int64_t value) { return NumText(value) + " "; }

// The prefix is scanned by hand and only that part goes to strtod, which would otherwise also
// accept hexadecimal, "inf" and "nan".
double Val(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    // Digits before and after the point count together, so ".5" is a number while "-" or "." alone
    // gives 0.
    if (digits == 0) return 0.0;
    std::string number(s.substr(start, i - start));
    // D marks an exponent as E does, but strtod does not know it, so an E is written instead:
    // "1.5D+3" is read as 1.5E+3, which is 1500.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expStart = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        // An exponent letter without digits is left out with its sign: "2E+" gives 2.
        if (j > expStart) {
            number += 'E';
            number += s.substr(i + 1, j - i - 1);
        }
    }
    double v = std::strtod(number.c_str(), nullptr);
    // An exponent too large for a double gives the largest finite value with the same sign, never
    // infinity.
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return v;
}

std::string Repeat(std::string_view s, int64_t count) {
    std::string out;
    for (int64_t i = 0; i < count; ++i) out += s;
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

LineBuilder& LineBuilder::Text(std::string_view s) {
    current_ += s;
    return *this;
}

LineBuilder& LineBuilder::Num(int64_t value) { return Text(Printed(value)); }

// With 4 characters pending, Col(10) adds 5 blanks; with 12 pending it closes that line and puts 9
// blanks on a new one.
LineBuilder& LineBuilder::Col(int column) {
    // A column below 1 would wrap round to a huge unsigned target.
    if (column < 1) column = 1;
    size_t target = static_cast<size_t>(column - 1);
    // After End the line is empty, so the subtraction below cannot go under zero.
    if (current_.size() > target) End();
    current_.append(target - current_.size(), ' ');
    return *this;
}

// Until this runs, the pending text is seen by Current but not by Lines.
void LineBuilder::End() {
    lines_.push_back(current_);
    current_.clear();
}

// "A\r\n\nB" gives "A", an empty line and "B". A line end at the very end of the data adds no
// further line.
std::vector<std::string> SplitLines(std::string_view data, size_t maxLines, size_t maxLength) {
    std::vector<std::string> lines;
    std::string cur;
    bool open = false;  // a line has begun that no line end has closed yet
    for (size_t i = 0; i < data.size() && lines.size() < maxLines; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            // The LF of a CR LF pair is skipped here, or it would count as a second, empty line.
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
            lines.push_back(cur);
            cur.clear();
            open = false;
        } else {
            // Characters past maxLength are dropped, but the line goes on to its own end instead
            // of being split.
            if (cur.size() < maxLength) cur += c;
            open = true;
        }
    }
    // Tests the flag and not the text, so a last line cut to nothing by a maxLength of 0 still
    // counts.
    if (open && lines.size() < maxLines) lines.push_back(cur);
    return lines;
}

// On failure `lines` keeps what it held; on success its contents are replaced.
bool ReadLines(const std::string& hostPath, std::vector<std::string>& lines) {
    std::string data;
    if (!dos::ReadHostFile(hostPath, data)) return false;
    lines = SplitLines(data);
    return true;
}

// The last line gets its end too, so SplitLines gives back the same lines as long as none contains
// a CR or LF.
std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace text
