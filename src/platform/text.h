// Text and number forms shared by every subsystem.
//
// Inside the program every text is a byte string in code page 437. Only the terminal backend
// and the command-line output convert to UTF-8. Number forms follow BASIC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// A UTF-8 literal (box characters, shades, the diamond) converted to CP437 bytes.
// Characters without a CP437 form become '?'.
std::string Cp437(std::string_view utf8);

// CP437 bytes to UTF-8; bytes 0-31 and 127 become the CP437 pictures (4 is a diamond).
std::string Utf8(std::string_view cp437);
// The Unicode code point shown for one CP437 byte.
char32_t GlyphOf(unsigned char byte);
// The CP437 byte for a code point, or -1 when it has none.
int ByteOf(char32_t codepoint);

// Rounding to nearest, halves to even; values beyond the range of the result saturate and
// NaN gives 0, so no conversion is ever undefined.
int64_t RoundEven(double value);
int32_t RoundEven32(double value);
int16_t RoundEven16(double value);  // saturates to -32768..32767
// Wraps as a 16-bit integer would (for the totals the DOS design keeps in 16 bits).
int16_t Wrap16(int64_t value);

// Printed number form: a blank or minus sign, the digits, one trailing blank (" 12 ", "-3 ").
std::string Printed(int64_t value);
// Number text form: a blank or minus sign and the digits, no trailing blank (" 12", "-3").
std::string NumText(int64_t value);
// Digits only, minus sign for a negative value ("12", "-3").
std::string Digits(int64_t value);

// Numeric value of a text: leading blanks skipped, the longest numeric prefix taken
// ([+-]digits[.digits][E[+-]digits]); 0 when there is none.
double Val(std::string_view s);

// A text repeated `count` times (none for a count of 0 or less).
std::string Repeat(std::string_view s, int64_t count);

// Upper-case of ASCII letters only (CP437 bytes above 127 stay as they are).
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);

// A report line builder with the "col n" rule: blanks up to column n (counted from 1),
// starting a new line first when the line is already past column n.
class LineBuilder {
public:
    LineBuilder& Text(std::string_view s);
    LineBuilder& Num(int64_t value);  // printed number form
    LineBuilder& Col(int column);
    void End();  // finishes the current line (possibly empty)
    std::vector<std::string>& Lines() { return lines_; }
    const std::string& Current() const { return current_; }

private:
    std::vector<std::string> lines_;
    std::string current_;
};

// Text files: CP437 lines ended by CR LF. Readers end a line, as DOS line input does, at CR LF,
// at CR alone and at LF alone; a last line without an end counts when it is not empty. No more
// than the first maxLines lines, each cut to maxLength characters.
std::vector<std::string> SplitLines(std::string_view data, size_t maxLines = SIZE_MAX, size_t maxLength = SIZE_MAX);
// Reads every line of a file; false when it cannot be opened or is no plain file.
bool ReadLines(const std::string& hostPath, std::vector<std::string>& lines);
// Joins lines with CR LF after each.
std::string JoinCrLf(const std::vector<std::string>& lines);

}  // namespace text
