/*
 * Holds the one shared mission record and answers two kinds of question for the rest of the
 * program: how an action code is written, and how many miles lie between two map points. The three
 * text functions share one bounds-checked table lookup.
 */
#include "mission/mission.h"

#include <cmath>

#include "platform/text.h"

MissionData Mission;

void ResetMission() { Mission = MissionData{}; }

namespace {
struct ActionForms {
    const char* name;
    const char* kneeBoard;
    char letter;
};
// The row position is the action code, so the order matters; a new row also needs the bound in
// FormsOf raised. Knee board forms are padded to five characters.
const ActionForms kActions[] = {
    {"NOTHING", "NTHNG", 'N'}, {"CAP", " CAP ", 'P'},      {"CAS", " CAS ", 'C'},
    {"S & D", " S&D ", 'D'},   {"BOMB", " BOMB", 'B'},     {"LAND", " LAND", 'L'},
    {"INTERCEPT", "INTCP", 'I'}, {"LOITER", " LOIT", 'O'}, {"ESCORT", " ESC ", 'E'},
    {"TAKEOFF", "TKOFF", 'T'}, {"ANTISHIP", "ANTSH", 'A'}, {"SEAD", " SEAD", 'S'},
    {"SEADSHIP", "SDSHP", 'H'}, {"13", " 13  ", '?'},
};
const ActionForms kAbove13{">13", " >13 ", '?'};

const ActionForms& FormsOf(int code) {
    if (code >= 0 && code <= 13) return kActions[code];
    return kAbove13;
}
}  // namespace

std::string ActionNameOf(int code) { return FormsOf(code).name; }
std::string KneeBoardFormOf(int code) { return FormsOf(code).kneeBoard; }
char TimeLineLetterOf(int code) { return FormsOf(code).letter; }

int16_t LegDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    double dx = std::abs(static_cast<double>(x1) - x2);
    double dy = std::abs(static_cast<double>(y1) - y2);
    // Rounding twice changes results: offsets of 26 and 5 give 26.48, rounded to 26, and 26 / 52 =
    // 0.5 goes to 0, where the unrounded 0.509 would give 1.
    int64_t units = text::RoundEven(std::sqrt(dx * dx + dy * dy));
    return text::RoundEven16(static_cast<double>(units) / 52.0);
}
