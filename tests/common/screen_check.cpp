/*
 * Compares the emulated text screen with expected rows and reports the differences as a gtest
 * result. Expected rows given as strings are first turned into a ScreenShot, the same form in
 * which the live screen is captured, so one comparison serves both. A malformed expectation is
 * reported through a problem string, and the callers must test it before comparing, because the
 * comparison indexes full-size rows and attributes unchecked.
 */
#include "screen_check.h"

#include <algorithm>
#include <sstream>

#include "platform/text.h"
#include "ui/screen.h"

namespace {

constexpr int kRows = ui::kRows, kCols = ui::kCols;

ScreenShot Expected(const std::vector<std::string>& text, const std::vector<std::string>& attrs,
                    const std::map<char, int>& legend, std::string& problem) {
    ScreenShot shot;
    if (text.size() != kRows) problem = "expected text has " + std::to_string(text.size()) + " rows, not 25";
    if (!attrs.empty() && attrs.size() != kRows)
        problem = "expected attributes have " + std::to_string(attrs.size()) + " rows, not 25";
    for (size_t r = 0; r < text.size(); ++r) {
        // Converted before measuring: a box character takes three bytes in UTF-8 but one in CP437,
        // so size then counts columns.
        std::string row = text::Cp437(text[r]);
        if (row.size() > kCols) problem = "expected row " + std::to_string(r + 1) + " is longer than 80";
        row.resize(kCols, ' ');
        shot.text.push_back(row);
    }
    for (size_t r = 0; r < attrs.size(); ++r) {
        const std::string& letters = attrs[r];
        if (letters.empty() || letters.size() > kCols) {
            problem = "expected attribute row " + std::to_string(r + 1) + " is empty or longer than 80";
            // Leaves the attributes short by a row, which is harmless only because the callers
            // stop on a set problem.
            continue;
        }
        for (int c = 0; c < kCols; ++c) {
            // The index stops at the last letter: "ab" gives a to column 1 and b to columns 2 to
            // 80.
            const char letter = letters[std::min<size_t>(static_cast<size_t>(c), letters.size() - 1)];
            auto it = legend.find(letter);
            if (it == legend.end()) problem = std::string("no attribute for the letter ") + letter;
            shot.attrs.push_back(it == legend.end() ? -1 : it->second);
        }
    }
    return shot;
}

::testing::AssertionResult Compare(const ScreenShot& expected, bool withAttrs) {
    const ScreenShot shown = TakeScreenShot();
    std::ostringstream out;
    int differences = 0;
    for (int r = 0; r < kRows; ++r) {
        if (expected.text[r] != shown.text[r]) {
            ++differences;
            out << "\nrow " << r + 1 << " expected: \"" << text::Utf8(expected.text[r]) << "\"\n"
                << "row " << r + 1 << "    shown: \"" << text::Utf8(shown.text[r]) << "\"";
        }
        if (!withAttrs) continue;
        for (int c = 0; c < kCols; ++c) {
            // Attributes lie row by row: r = 1, c = 2 is index 82, reported as row 2 column 3.
            const size_t i = static_cast<size_t>(r * kCols + c);
            if (expected.attrs[i] == shown.attrs[i]) continue;
            ++differences;
            out << "\nrow " << r + 1 << " column " << c + 1 << ": expected attribute " << expected.attrs[i]
                << ", shown " << shown.attrs[i];
            break;  // the first one of a row is enough
        }
    }
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen differs:" << out.str();
}

}  // namespace

ScreenShot TakeScreenShot() {
    ScreenShot shot;
    // The screen functions count rows and columns from 1, the vectors filled here from 0.
    for (int r = 1; r <= kRows; ++r) {
        shot.text.push_back(ui::ScreenRow(r));
        for (int c = 1; c <= kCols; ++c) shot.attrs.push_back(ui::AttrAt(r, c));
    }
    return shot;
}

::testing::AssertionResult ScreenIs(const ScreenShot& expected) { return Compare(expected, true); }
::testing::AssertionResult ScreenTextIs(const ScreenShot& expected) { return Compare(expected, false); }

::testing::AssertionResult ScreenIs(const std::vector<std::string>& text) {
    std::string problem;
    const ScreenShot expected = Expected(text, {}, {}, problem);
    if (!problem.empty()) return ::testing::AssertionFailure() << problem;
    return Compare(expected, false);
}

::testing::AssertionResult ScreenIs(const std::vector<std::string>& text, const std::vector<std::string>& attrs,
                                    const std::map<char, int>& legend) {
    // Expected takes an empty list as no attributes wanted, so it must be refused here, before
    // Compare reads them.
    if (attrs.size() != kRows) return ::testing::AssertionFailure() << "expected attributes need 25 rows";
    std::string problem;
    const ScreenShot expected = Expected(text, attrs, legend, problem);
    if (!problem.empty()) return ::testing::AssertionFailure() << problem;
    return Compare(expected, true);
}
