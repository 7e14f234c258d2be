// On Windows the pages' fonts are the DejaVu files shipped beside the program, in a fontconfig
// configuration of their own: pango's own Windows font map sees only the fonts installed in
// Windows, and the system lends no font here (nor does wine lend the host's).
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "briefing/font_map.h"

namespace briefing {

namespace {

const char* const kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                  "DejaVuSansMono-Bold.ttf"};

std::wstring ProgramDir() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L"";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::string Narrow(const std::wstring& w, UINT codePage, bool* lossy = nullptr) {
    if (w.empty()) return "";
    BOOL usedDefault = FALSE;
    BOOL* check = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int n = WideCharToMultiByte(codePage, flags, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, check);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(codePage, flags, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, check);
    if (lossy) *lossy = n <= 0 || usedDefault;
    return out;
}

// FreeType and fontconfig open files by names in the ANSI code page: a folder named with other
// characters is given by its short name.
std::string OpenableName(const std::wstring& path) {
    bool lossy = false;
    std::string name = Narrow(path, CP_ACP, &lossy);
    if (!lossy) return name;
    std::wstring shortName(MAX_PATH, L'\0');
    const DWORD n = GetShortPathNameW(path.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    if (n == 0 || n >= shortName.size()) return "";
    shortName.resize(n);
    name = Narrow(shortName, CP_ACP, &lossy);
    return lossy ? "" : name;
}

struct ShippedFonts {
    FcConfig* config = nullptr;
    std::string missing;  // the message when a file is missing or unreadable
};

ShippedFonts Load() {
    ShippedFonts s;
    const std::wstring dir = ProgramDir();
    s.config = FcConfigCreate();
    std::string absent;
    for (const char* file : kFontFiles) {
        const std::wstring path = dir + L"\\" + std::wstring(file, file + std::char_traits<char>::length(file));
        const DWORD attributes = GetFileAttributesW(path.c_str());
        const std::string name = OpenableName(path);
        const bool found = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                           !name.empty() &&
                           FcConfigAppFontAddFile(s.config, reinterpret_cast<const FcChar8*>(name.c_str()));
        if (!found) absent += std::string(absent.empty() ? "" : ", ") + file;
    }
    if (!absent.empty())
        s.missing = "the briefing's font files are missing or unreadable beside tankplot-report.exe in " +
                    Narrow(dir, CP_UTF8) + ": " + absent + " (they come with the program, in its zip)";
    // Current before pango or cairo first asks fontconfig, so that nothing loads the system's
    // configuration.
    FcConfigSetCurrent(s.config);
    return s;
}

ShippedFonts& Shipped() {
    static ShippedFonts fonts = Load();
    return fonts;
}

}  // namespace

PangoFontMap* NewFontMap() {
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), Shipped().config);
    return map;
}

std::string MissingFonts() { return Shipped().missing; }

}  // namespace briefing
