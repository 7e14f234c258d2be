/*
 * Pins down the text helpers with tables of inputs and exact expected results: number formatting,
 * rounding, numeric parsing, column layout, code page conversion, and the splitting of lines and
 * command lines. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text.h"

using text::LineBuilder;

// A number that is not negative, zero included, gets a space where the minus sign would stand.
// Printed also adds a trailing space, which NumText leaves off.
TEST(NumberForms, PrintedAndTextForms) {
    struct Case {
        int64_t v;
        const char* printed;
        const char* numText;
    } cases[] = {{3, " 3 ", " 3"}, {0, " 0 ", " 0"}, {-12, "-12 ", "-12"}, {14438, " 14438 ", " 14438"}};
    for (const auto& c : cases) {
        EXPECT_EQ(text::Printed(c.v), c.printed);
        EXPECT_EQ(text::NumText(c.v), c.numText);
    }
}

TEST(NumberForms, RoundingIsHalfToEven) {
    EXPECT_EQ(text::RoundEven(10.5), 10);
    EXPECT_EQ(text::RoundEven(11.5), 12);
    EXPECT_EQ(text::RoundEven(-2.5), -2);
    EXPECT_EQ(text::RoundEven(4.5), 4);
    // Out-of-range values stop at the 16-bit limits instead of wrapping.
    EXPECT_EQ(text::RoundEven16(1e9), 32767);
    EXPECT_EQ(text::RoundEven16(-1e9), -32768);
    // NaN needs a defined result, since a plain cast of it to an integer is undefined in C++.
    EXPECT_EQ(text::RoundEven(std::nan("")), 0);
}

// Leading blanks are skipped, and D marks an exponent as E does: "25d-1" is 2.5. An exponent
// letter without digits is dropped, and text with no number gives 0.
TEST(NumberForms, ValTakesTheLongestNumericPrefix) {
    struct Case {
        const char* s;
        double v;
    } cases[] = {{"  22113", 22113}, {"XXXX", 0}, {"", 0}, {"4.5", 4.5}, {" -3x", -3},
                 {"12abc", 12}, {"1E3", 1000}, {"7E", 7}, {"-", 0}, {".5", 0.5},
                 {"1D3", 1000}, {"25d-1", 2.5}, {"4D", 4}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(text::Val(c.s), c.v) << c.s;
}

TEST(LineBuilderCol, PadsOrStartsANewLine) {
    LineBuilder b;
    // Columns count from 1: two spaces after "ab" put "x" in the fifth.
    b.Text("ab").Col(5).Text("x");
    b.End();
    // Eight characters already reach past column 5, so Col starts a new line; two End calls thus
    // give three lines.
    b.Text("abcdefgh").Col(5).Text("y");
    b.End();
    ASSERT_EQ(b.Lines().size(), 3u);
    EXPECT_EQ(b.Lines()[0], "ab  x");
    EXPECT_EQ(b.Lines()[1], "abcdefgh");
    EXPECT_EQ(b.Lines()[2], "    y");
}

TEST(Cp437, BoxCharactersRoundTrip) {
    std::string s = text::Cp437("─═║╔╗╚╝▒▓┬┴├┼┤│♦");
    const unsigned char expected[] = {196, 205, 186, 201, 187, 200, 188, 177, 178, 194, 193, 195, 197, 180, 179, 4};
    ASSERT_EQ(s.size(), sizeof expected);
    // Plain char may be signed, and 196 would then compare as a negative number.
    for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(static_cast<unsigned char>(s[i]), expected[i]);
    EXPECT_EQ(text::Utf8(s), "─═║╔╗╚╝▒▓┬┴├┼┤│♦");
}

TEST(TextFiles, LinesEndAtCrLfAtCrAndAtLf) {
    // A line end closes a line and opens none after it, so "\r\n" is one empty line but "" is
    // none. The explicit length 4 keeps the NUL in the string.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\r\ntwo", {"one", "", "two"}},  // CR, then CR LF: an empty line between
        {"one\n\rtwo", {"one", "", "two"}},    // LF CR is two line ends
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {std::string("x\0y\x1a", 4), {std::string("x\0y\x1a", 4)}},
    };
    for (const auto& c : cases) EXPECT_EQ(text::SplitLines(c.bytes), c.lines) << "bytes: " << c.bytes;
}

// The C runtime's rule for a Windows command line, but for one departure: a quoted folder may
// end in a backslash.
TEST(Text, WindowsCommandLineWords) {
    // Inside quotes, a backslash and quote before a blank or the end close the word and keep the
    // backslash; before other text, as in "x\"y", they give a literal quote.
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {R"(tankplot /O /S)", {"tankplot", "/O", "/S"}},
        {R"("C:\Program Files\tp\tankplot.exe" --game "C:\My Games\Falcon3\" /O)",
         {R"(C:\Program Files\tp\tankplot.exe)", "--game", R"(C:\My Games\Falcon3\)", "/O"}},
        {R"(tankplot --game "C:\My Games\Falcon3\")", {"tankplot", "--game", R"(C:\My Games\Falcon3\)"}},
        {R"(tankplot --game "C:\Games\\" x)", {"tankplot", "--game", R"(C:\Games\)", "x"}},
        {R"(tankplot-report "D:\F3\SQUAD1.CAM" "D:\F3\A B\")", {"tankplot-report", R"(D:\F3\SQUAD1.CAM)", R"(D:\F3\A B\)"}},
        {R"(p a\"b "x\"y" c\\d)", {"p", "a\"b", "x\"y", R"(c\\d)"}},
        {R"(p "a ""b"" c" d""e)", {"p", "a \"b\" c", "de"}},
        {"p\t a  \t", {"p", "a"}},
        {R"(p "" x)", {"p", "", "x"}},
        {R"(p \\\"x)", {"p", R"(\"x)"}},
        {R"(p a\" b)", {"p", "a\"", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(text::SplitCommandLine(c.line), c.words) << c.line;
}
