// The report kinds and the flight models: one table each, with the code the menu marks use,
// the name the reports print and TANKPLOT.CFG holds, tankplot-report's word and the menu's
// help text while it is the current choice.
#pragma once

#include <array>
#include <string_view>

constexpr int kSummary = 1, kDetailed = 2, kTiming = 3;
constexpr int kModerate = 1, kHiFiComplex = 2, kSimplified = 3;

struct SettingChoice {
    int code;
    const char* name;
    const char* word;
    const char* help;
    int menuItem;  // its item in the Report or Model menu
};
using ChoiceTable = std::array<SettingChoice, 3>;

// In code order, which is also the order TANKPLOT.CFG's lines are searched in.
inline constexpr ChoiceTable kReportKinds{{
    {kSummary, "Summary", "summary", "SUMMARY FUEL is currently selected.", 1},
    {kDetailed, "Detailed", "detailed", "DETAILED FUEL is currently selected.", 2},
    {kTiming, "Timing", "timing", "WAYPOINT TIMING is currently selected.", 3},
}};
inline constexpr ChoiceTable kFlightModels{{
    {kModerate, "Moderate", "moderate", "MODERATE is currently selected.", 2},
    {kHiFiComplex, "HiFi/Complex", "hifi", "HIFI/COMPLEX is currently selected.", 1},
    {kSimplified, "Simplified", "simplified", "SIMPLIFIED is currently selected.", 3},
}};

// The name of one of the table's own codes.
constexpr const char* NameOf(const ChoiceTable& table, int code) { return table[static_cast<size_t>(code - 1)].name; }

// nullptr when the table has no such entry.
const SettingChoice* ChoiceByCode(const ChoiceTable& table, int code);
const SettingChoice* ChoiceByMenuItem(const ChoiceTable& table, int item);
// The exact name text: the names are what the analyses and the settings file go by.
const SettingChoice* ChoiceByName(const ChoiceTable& table, std::string_view name);
// The name or the short word in any letter case, as the command line takes them.
const SettingChoice* ChoiceByWord(const ChoiceTable& table, std::string_view word);
