// The whole 80 x 25 screen against expected rows, for the screens that are always drawn alike.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Expected text: 25 rows in UTF-8 as they show (box and shade characters included), a row
// shorter than 80 columns ending in blanks. Expected attributes: 25 rows of letters, each
// standing for the attribute byte the legend gives it, a shorter row repeating its last letter
// to column 80.
::testing::AssertionResult ScreenIs(const std::vector<std::string>& text);
::testing::AssertionResult ScreenIs(const std::vector<std::string>& text, const std::vector<std::string>& attrs,
                                    const std::map<char, int>& legend);

// The screen as it is now, to compare a later screen with (what a closed window restores).
struct ScreenShot {
    std::vector<std::string> text;  // 25 rows of 80 CP437 bytes
    std::vector<int> attrs;         // 25 x 80, row by row
};
ScreenShot TakeScreenShot();
::testing::AssertionResult ScreenIs(const ScreenShot& expected);
// The text alone, for screens whose colours are not the point.
::testing::AssertionResult ScreenTextIs(const ScreenShot& expected);
