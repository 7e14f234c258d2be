// Paths too long for the wide API without the long-path form get it; others stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"

namespace {

TEST(LongPaths, TheLongFormFromTheLengthThatNeedsIt) {
    using dos::win32::WidePath;
    const std::string dir(240, 'd');
    EXPECT_EQ(WidePath("C:/short/path"), L"C:\\short\\path");
    const std::string below = "C:/" + std::string(244, 'x');  // 247 characters
    EXPECT_EQ(WidePath(below), dos::win32::Wide("C:\\" + std::string(244, 'x')));
    const std::string at = "C:/" + dir + "/./a/../b";  // 252 characters, "." and ".." in it
    EXPECT_EQ(WidePath(at), dos::win32::Wide("\\\\?\\C:\\" + dir + "\\b"));
    const std::string unc = "//server/share/" + dir;
    EXPECT_EQ(WidePath(unc), dos::win32::Wide("\\\\?\\UNC\\server\\share\\" + dir));
    const std::string already = "\\\\?\\C:\\" + dir + "\\..\\kept";
    EXPECT_EQ(WidePath(already), dos::win32::Wide(already));
}

}  // namespace
