// tankplot-report: the program's reports of mission files on standard output, without the
// menus, from the same code as the program; and the briefing drawn from them as PDF or PNG.
#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/briefing_model.h"
#include "analysis/fuel_model.h"
#include "analysis/fuel_reports.h"
#include "analysis/printouts.h"
#include "analysis/timing_report.h"
#include "cli/briefing_data.h"
#include "cli/drawing.h"
#include "cli/json_out.h"
#include "cli/saved_report.h"
#include "cli/serve_host.h"
#include "mission/campaign_description.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "state/choices.h"
#include "state/settings_file.h"
#include "state/state.h"

namespace {

const char* const kProgram = "tankplot-report";

enum class Output { Text, Cp437, Printer, KneeBoard, Json, Pdf, Png };

struct Options {
    int kind = 0, model = 0;  // codes; 0: from TANKPLOT.CFG or the default
    int efficiency = 0;  // 0: from TANKPLOT.CFG or the default
    Output output = Output::Text;
    bool pilots = false;
    int flight = 0;  // --png: the flight whose card is drawn; 0: flight 1
    int start = -1;  // --start: the take-off's minutes past midnight; -1: none
    std::string size;  // --size: a4, tablet or tablet-landscape
    bool night = false, cardsOnly = false;
    std::string paper;
    bool serve = false;
    std::string listen;  // --serve: where; empty for the default
    std::vector<std::string> missionPaths;
};

// A mission file that cannot be used: reported, and the next file is taken.
struct BadMission {
    std::string file, what;
};

void Usage(FILE* to) {
    std::fprintf(to,
                 "Usage: %s [OPTIONS] MISSION-FILE...\n"
                 "       %s --serve [--listen ADDRESS:PORT] [DIR]\n"
                 "Writes Tankplot reports of Falcon 3.01 mission files (SQUAD?.CAM, *.FLA, *.?FM)\n"
                 "to standard output, one mission after another. The squad file, SQDNAMES.STR and\n"
                 "the .MTV text are looked up beside each mission file, and so is TANKPLOT.CFG\n"
                 "for the defaults.\n"
                 "\n"
                 "  --kind summary|detailed|timing    the report (default: TANKPLOT.CFG, else\n"
                 "                                    summary)\n"
                 "  --model hifi|moderate|simplified  the flight model (default: TANKPLOT.CFG,\n"
                 "                                    else hifi); values in any case, also the\n"
                 "                                    report's names (Summary, HiFi/Complex...)\n"
                 "  --efficiency N                    the efficiency factor 1-10 (5 is normal)\n"
                 "  --cp437                           the work file's own bytes (CP437, CR LF)\n"
                 "  --printer                         the printer stream of Print Report\n"
                 "  --knee-board                      the knee board sheet's printer stream\n"
                 "  --pilots                          with --knee-board, --pdf, --png: fill in\n"
                 "                                    the squad's pilots\n"
                 "  --json                            the analysed mission as JSON (one line\n"
                 "                                    each when several files are given)\n"
                 "  --pdf                             the briefing as one PDF document; of a\n"
                 "                                    saved report (FILE.SAV) alone, its text\n"
                 "  --paper a4|letter|a5|half-letter  with --pdf (default: PAPERSIZE,\n"
                 "                                    %s\n"
                 "  --cards                           with --pdf: only the knee board cards\n"
                 "  --png                             the knee board card of one flight as a\n"
                 "                                    PNG image (one file)\n"
                 "  --flight N                        with --png: the flight (default 1)\n"
                 "  --size a4|tablet|tablet-landscape with --png: A4 at 150 dpi (default) or a\n"
                 "                                    7-inch tablet, 800 x 1280 or 1280 x 800\n"
                 "  --theme day|night                 with --pdf, --png: night is dark paper\n"
                 "  --start HH:MM                     with --pdf, --png: the take-off's clock\n"
                 "                                    time; the cards add each arrival's\n"
                 "                                    clock time\n"
                 "  --serve                           the cards of the mission planned in the\n"
                 "                                    directory given (default: the current\n"
                 "                                    one) as a web page that follows the\n"
                 "                                    game's files, until Ctrl-C\n"
                 "  --listen ADDRESS:PORT             with --serve (default 127.0.0.1:8034);\n"
                 "                                    other addresses than 127.0.0.1 and ::1\n"
                 "                                    get a token in the address and a QR code\n"
                 "  --help, --version\n"
                 "\n"
                 "Exit status: 0 success, 1 a file that could not be used (the others are\n"
                 "written), 2 bad usage (also --pdf or --png to a terminal).\n"
                 "%s\n",
                 kProgram, kProgram, dos::IsWindowsBuild() ? "PAPERCONF, else A4)" : "/etc/papersize, else A4)",
                 dos::IsWindowsBuild() ? "See tankplot-report.txt, beside tankplot-report.exe."
                                       : "See tankplot-report(1).");
}

// A text for a message on a terminal: control characters (C0, DEL, C1 and bytes that are no
// UTF-8) as \xHH, so that a file name or an environment value cannot drive the terminal.
std::string Shown(const std::string& s) {
    std::string out;
    char hex[8];
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (ok && len == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) ok = false;  // U+0080-U+009F
        if (ok && len == 1 && (c < 0x20 || c == 0x7F)) ok = false;
        if (ok) {
            out.append(s, i, len);
            i += len;
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
            ++i;
        }
    }
    return out;
}

void Say(const std::string& what) { std::fprintf(stderr, "%s: %s\n", kProgram, Shown(what).c_str()); }

[[noreturn]] void UsageError(const std::string& what) {
    Say(what);
    std::fprintf(stderr, "Try '%s --help'.\n", kProgram);
    std::exit(dos::NoteEndStatus(2));
}

[[noreturn]] void FileError(const std::string& file, const std::string& what) { throw BadMission{file, what}; }

[[noreturn]] void Fatal(const std::string& what) {
    Say(what);
    std::exit(dos::NoteEndStatus(1));
}

// A word whose last part holds "*" or "?" (no directory part may).
bool IsPattern(const std::string& path) {
    const size_t cut = path.find_last_of("\\/:");
    return path.find_first_of("*?", cut == std::string::npos ? 0 : cut + 1) != std::string::npos;
}

// cmd and PowerShell hand wildcards over as they are: each pattern becomes the files it
// matches by the DOS rule, sorted by name, in the place of the pattern; one that matches
// nothing stays, to be told.
std::vector<std::string> ExpandPatterns(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& path : paths) {
        if (!IsPattern(path)) {
            out.push_back(path);
            continue;
        }
        const size_t cut = path.find_last_of("\\/:");
        const std::string dir = cut == std::string::npos ? "" : path.substr(0, cut + 1);
        const std::vector<dos::DirEntry> found = dos::FindFiles(path, true, false);
        for (const dos::DirEntry& e : found) out.push_back(dir + dos::HostBaseOf(e.hostPath));
        if (found.empty()) out.push_back(path);
    }
    return out;
}

Options ParseOptions(int argc, char** argv) {
    static const option kLong[] = {
        {"kind", required_argument, nullptr, 'k'},   {"model", required_argument, nullptr, 'm'},
        {"efficiency", required_argument, nullptr, 'e'}, {"cp437", no_argument, nullptr, 'c'},
        {"printer", no_argument, nullptr, 'p'},      {"knee-board", no_argument, nullptr, 'b'},
        {"pilots", no_argument, nullptr, 'P'},       {"json", no_argument, nullptr, 'j'},
        {"pdf", no_argument, nullptr, 'F'},          {"png", no_argument, nullptr, 'G'},
        {"paper", required_argument, nullptr, 'Z'}, {"flight", required_argument, nullptr, 'f'},
        {"start", required_argument, nullptr, 's'},   {"size", required_argument, nullptr, 'z'},
        {"theme", required_argument, nullptr, 't'},   {"cards", no_argument, nullptr, 'C'},
        {"serve", no_argument, nullptr, 'v'},        {"listen", required_argument, nullptr, 'L'},
        {"help", no_argument, nullptr, 'h'},         {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };
    Options o;
    int outputs = 0;
    opterr = 0;
    for (;;) {
        // The leading ':' tells a missing value from an unknown option.
        int c = getopt_long(argc, argv, ":", kLong, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'k': {
                const SettingChoice* kind = ChoiceByWord(kReportKinds, optarg);
                if (!kind) UsageError(std::string("--kind takes summary, detailed or timing, not '") + optarg + "'");
                o.kind = kind->code;
                break;
            }
            case 'm': {
                const SettingChoice* model = ChoiceByWord(kFlightModels, optarg);
                if (!model) UsageError(std::string("--model takes hifi, moderate or simplified, not '") + optarg + "'");
                o.model = model->code;
                break;
            }
            case 'e': {
                char* end = nullptr;
                long v = std::strtol(optarg, &end, 10);
                if (!*optarg || *end || v < 1 || v > 10)
                    UsageError(std::string("--efficiency takes a whole number from 1 to 10, not '") + optarg + "'");
                o.efficiency = static_cast<int>(v);
                break;
            }
            case 'c': o.output = Output::Cp437, ++outputs; break;
            case 'p': o.output = Output::Printer, ++outputs; break;
            case 'b': o.output = Output::KneeBoard, ++outputs; break;
            case 'j': o.output = Output::Json, ++outputs; break;
            case 'F': o.output = Output::Pdf, ++outputs; break;
            case 'G': o.output = Output::Png, ++outputs; break;
            case 'Z': {
                const std::string v = text::Lower(optarg);
                if (v != "a4" && v != "letter" && v != "a5" && v != "half-letter")
                    UsageError(std::string("--paper takes a4, letter, a5 or half-letter, not '") + optarg + "'");
                o.paper = optarg;
                break;
            }
            case 'z': {
                const std::string v = text::Lower(optarg);
                if (v != "a4" && v != "tablet" && v != "tablet-landscape")
                    UsageError(std::string("--size takes a4, tablet or tablet-landscape, not '") + optarg + "'");
                o.size = v;
                break;
            }
            case 't': {
                const std::string v = text::Lower(optarg);
                if (v != "day" && v != "night") UsageError(std::string("--theme takes day or night, not '") + optarg + "'");
                o.night = v == "night";
                break;
            }
            case 'C': o.cardsOnly = true; break;
            case 'f': {
                char* end = nullptr;
                long v = std::strtol(optarg, &end, 10);
                if (!*optarg || *end || v < 1 || v > 99)
                    UsageError(std::string("--flight takes a flight number, not '") + optarg + "'");
                o.flight = static_cast<int>(v);
                break;
            }
            case 's': {
                const std::string v = optarg;
                const size_t colon = v.find(':');
                auto digits = [](const std::string& d) {
                    return !d.empty() && d.size() <= 2 && d.find_first_not_of("0123456789") == std::string::npos;
                };
                if (colon == std::string::npos || !digits(v.substr(0, colon)) || v.size() - colon != 3 ||
                    !digits(v.substr(colon + 1)) || std::stoi(v.substr(0, colon)) > 23 || std::stoi(v.substr(colon + 1)) > 59)
                    UsageError("--start takes a clock time HH:MM (00:00 to 23:59), not '" + v + "'");
                o.start = std::stoi(v.substr(0, colon)) * 60 + std::stoi(v.substr(colon + 1));
                break;
            }
            case 'P': o.pilots = true; break;
            case 'v': o.serve = true; break;
            case 'L': o.listen = optarg; break;
            case 'h': Usage(stdout); std::exit(0);
            case 'V': std::printf("%s (Tankplot) 2.0\n", kProgram); std::exit(0);
            // The option as typed: the word getopt just passed, or the one short option letter.
            case ':': UsageError(std::string("option '") + argv[optind - 1] + "' needs a value");
            default:
                if (optopt) UsageError(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
                UsageError(std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    if (outputs > 1) UsageError("--cp437, --printer, --knee-board, --json, --pdf and --png exclude each other");
    if (o.pilots && o.output != Output::KneeBoard && o.output != Output::Pdf && o.output != Output::Png)
        UsageError("--pilots goes with --knee-board, --pdf or --png");
    if (!o.paper.empty() && o.output != Output::Pdf) UsageError("--paper goes with --pdf");
    if (o.flight && o.output != Output::Png) UsageError("--flight goes with --png");
    if (o.start >= 0 && o.output != Output::Pdf && o.output != Output::Png) UsageError("--start goes with --pdf or --png");
    if (!o.size.empty() && o.output != Output::Png) UsageError("--size goes with --png");
    if (o.night && o.output != Output::Pdf && o.output != Output::Png) UsageError("--theme goes with --pdf or --png");
    if (o.cardsOnly && o.output != Output::Pdf) UsageError("--cards goes with --pdf");
    if (!o.listen.empty() && !o.serve) UsageError("--listen goes with --serve");
    if (o.serve) {
        // The model and factor are TANKPLOT.CFG's, and the page chooses others.
        if (outputs || o.kind || o.model || o.efficiency || o.pilots || !o.paper.empty() || o.flight || o.start >= 0 ||
            !o.size.empty() || o.night || o.cardsOnly)
            UsageError("--serve takes only --listen and a directory");
        if (optind + 1 < argc) UsageError("--serve takes one directory");
        o.missionPaths.assign(argv + optind, argv + argc);
        return o;
    }
    if (optind >= argc) UsageError("no mission file given");
    o.missionPaths.assign(argv + optind, argv + argc);
    if (dos::IsWindowsBuild()) o.missionPaths = ExpandPatterns(o.missionPaths);
    if (o.output == Output::Png && o.missionPaths.size() > 1) UsageError("--png takes one mission file");
    return o;
}

void ApplySettings(const Options& o) {
    ResetSettings();
    if (FileExists("TANKPLOT.CFG")) ReadSettings();
    if (o.kind) SetReportKind(o.kind);
    if (o.model) SetFlightModel(o.model);
    if (o.efficiency) Settings.EfficiencyFactor = o.efficiency;
}

const char* BandName(FuelBand band) {
    switch (band) {
        case FuelBand::Plenty: return "plenty";
        case FuelBand::Enough: return "enough";
        case FuelBand::EnoughUnlessNeglected: return "enough unless the plan is grossly neglected";
        case FuelBand::QuiteClose: return "quite close";
        case FuelBand::DangerouslyClose: return "dangerously close";
        case FuelBand::NotEnough: return "not enough";
    }
    return "";
}

const char* TanksName(TankCombination c) {
    switch (c) {
        case TankCombination::Internal: return "internal";
        case TankCombination::Centerline: return "internal + centerline";
        case TankCombination::Wings: return "internal + wing pair";
        case TankCombination::Full: return "internal + wing pair + centerline";
        case TankCombination::OutOfRange: return "out of range";
    }
    return "";
}

// The analysed mission as one JSON document on one line, appended to `out`; keys in byte
// order, as a JSON library writes them.
void MissionJson(bool campaign, const FuelSettings& fuel, std::string& out) {
    JsonOut j(out);
    j.Object();
    j.Key("description").Str(text::Utf8(Mission.MissionDescription));
    j.Key("file").Str(text::Utf8(Mission.ChosenMissionFile));
    j.Key("flights").Array();
    int n = 0;
    const int flightCount = std::clamp<int>(Mission.FlightCount, 0, kMaxFlights);
    for (int f = 1; f <= flightCount; ++f) {
        const int aircraftCount = std::clamp<int>(Mission.AircraftCount[f], 0, kMaxFlightAircraft);
        const CardFlight card = ComputeCardFlight(Mission, fuel, campaign, f, nullptr);
        j.Object();
        j.Key("aircraft").Array();
        for (int a = 1; a <= aircraftCount; ++a) {
            ++n;
            if (n > kMaxAircraft) break;
            const bool f16 = campaign || (a <= kMaxRedFlagFlightAircraft && Mission.AircraftType[f][a] == 3);
            const int type = a <= kMaxRedFlagFlightAircraft ? Mission.AircraftType[f][a] : 0;
            j.Object();
            j.Key("aircraft").Int(a);
            if (f16) {
                const CardPlane* plane = nullptr;
                for (const CardPlane& p : card.f16s)
                    if (p.aircraft == a) plane = &p;
                const AircraftRoute& route = plane->route;
                TankCombination tanks = MinimumTanks(route.fuel);
                j.Key("band").Str(BandName(BandOf(route.margin)));
                j.Key("dragFactor").Int(text::RoundEven(Mission.DragFactor[n]));
                j.Key("f16").Bool(true);
                j.Key("firstShortWaypoint");
                if (route.firstShortWaypoint)
                    j.Int(route.firstShortWaypoint);
                else
                    j.Null();
                j.Key("fuelCarried").Int(text::RoundEven(Mission.FuelCapacity[n]));
                j.Key("lastTurnBack");
                if (plane->lastTurnBack)
                    j.Int(*plane->lastTurnBack);
                else
                    j.Null();
                j.Key("legs").Array();
                for (const RouteLeg& leg : route.legs) {
                    const size_t w = static_cast<size_t>(leg.waypoint - 1);
                    j.Object();
                    j.Key("averageAltitude").Int(leg.altitude);
                    j.Key("distance").Int(leg.distance);
                    j.Key("fuel").Int(leg.fuel);
                    j.Key("fuelHome");
                    if (w < plane->home.size()) j.Int(plane->home[w].fuelHome); else j.Null();
                    j.Key("fuelRemaining").Int(leg.remaining);
                    j.Key("fuelToFinish").Int(leg.fuelToFinish);
                    j.Key("fuelTotal").Int(leg.fuelTotal);
                    j.Key("spareHome");
                    if (w < plane->home.size()) j.Int(plane->home[w].spareHome); else j.Null();
                    j.Key("speed").Int(leg.speed);
                    j.Key("toWaypoint").Int(leg.waypoint);
                    j.End();
                }
                j.End();
                j.Key("margin").Int(route.margin);
                j.Key("running").Int(n);
                j.Key("tankAdvice").Object();
                j.Key("fuelProvided").Int(FuelProvided(tanks));
                j.Key("minimum").Str(TanksName(tanks));
                j.End();
                j.Key("totalDistance").Int(route.distance);
                j.Key("totalFuel").Int(route.fuel);
                if (!campaign) j.Key("type").Int(type);
                j.Key("weight").Int(Mission.TakeoffWeight[n]);
            } else {
                j.Key("f16").Bool(false);
                j.Key("running").Int(n);
                if (!campaign) j.Key("type").Int(type);
            }
            j.End();
        }
        j.End();
        j.Key("aircraftCount").Int(aircraftCount);
        j.Key("flight").Int(f);
        j.Key("timing").Array();
        if (Mission.WaypointCount[f] > 0) {
            j.Object();
            j.Key("action").Str(text::Utf8(Mission.Route[f][1][0].ActionName));
            j.Key("arrival").Int(0);
            j.Key("waypoint").Int(0);
            j.End();
        }
        for (const LegTiming& leg : ComputeFlightTiming(Mission, f)) {
            j.Object();
            j.Key("action").Str(text::Utf8(Mission.Route[f][1][leg.waypoint].ActionName));
            j.Key("arrival").Int(leg.arrival);
            j.Key("distance").Int(leg.distance);
            j.Key("legTime").Int(leg.legTime);
            j.Key("waypoint").Int(leg.waypoint);
            j.End();
        }
        j.End();
        j.Key("waypointCount").Int(Mission.WaypointCount[f]);
        j.End();
    }
    j.End();
    j.Key("kind").Str(campaign ? "campaign" : "redflag");
    j.Key("settings").Object();
    j.Key("efficiency").Int(fuel.efficiency);
    j.Key("model").Str(fuel.modelName);
    j.Key("report").Str(Settings.ReportKind.name);
    j.End();
    j.End();
}

// The kind is always one of the table's here: it comes from SetReportKind.
std::vector<std::string> ReportLines(const MissionData& m, const FuelSettings& fuel, bool campaign,
                                     const std::string& missionText) {
    switch (Settings.ReportKind.code) {
        case kTiming: return BuildTimingReport(m);
        case kDetailed:
            return campaign ? BuildCampaignDetailedReport(m, fuel, missionText) : BuildRedFlagDetailedReport(m, fuel);
        default: return campaign ? BuildCampaignSummaryReport(m, fuel) : BuildRedFlagSummaryReport(m, fuel);
    }
}

// Refuses the mission (BadMission) unless hostPath is a regular file that can be read, saying
// what it is.
void CheckMissionFile(const std::string& typed, const std::string& hostPath) {
    switch (dos::HostFileKind(hostPath)) {
        case dos::FileKind::Missing: FileError(typed, "no such file");
        case dos::FileKind::Unreadable: FileError(typed, "cannot be read");
        case dos::FileKind::Directory: FileError(typed, "is a directory");
        case dos::FileKind::Other: FileError(typed, "is not a regular file");
        case dos::FileKind::Regular: break;
    }
    if (!dos::CanRead(hostPath)) FileError(typed, "cannot be read");
}

// Why a companion file the readers did not take is not there for them: a FIFO, a device or a
// directory of that name is there, but is no file.
std::string AbsentWhy(const std::string& name, bool unreadable) {
    switch (dos::HostFileKind(dos::HostPath(name))) {
        case dos::FileKind::Directory: return "is a directory";
        case dos::FileKind::Other: return "is not a regular file";
        default: return unreadable ? "cannot be read" : "no such file";
    }
}

// The first line of the campaign's mission text. With `missing`, a file that is not there
// gives an empty text and its name in `missing` instead of refusing the mission.
std::string MissionText(const std::string& missionFile, std::string* missing = nullptr) {
    std::string mtv = CompanionFileName(missionFile, ".MTV");
    std::string line;
    if (missing && !FileExists(mtv)) {
        *missing = mtv;
        return line;
    }
    if (!FileExists(mtv)) FileError(mtv, "no such file (the mission text of " + missionFile + ")");
    if (!ReadFirstTextLine(mtv, line)) FileError(mtv, "cannot be read (the mission text of " + missionFile + ")");
    return line;
}

// The paper as libpaper finds it: PAPERSIZE, else the file PAPERCONF or /etc/papersize (its
// first word that is not a comment), else A4.
int SystemPaper(const std::string& option) {
    std::string name = option;
    if (name.empty()) {
        if (const char* env = std::getenv("PAPERSIZE"); env && *env) name = env;
    }
    if (name.empty()) {
        const char* conf = std::getenv("PAPERCONF");
        // A few lines are all it holds: a file without end is read no further than that.
        std::string bytes;
        dos::ReadHostFile(conf && *conf ? conf : "/etc/papersize", bytes, 65536);
        const std::vector<std::string> lines = text::SplitLines(bytes);
        for (const std::string& line : lines) {
            size_t at = line.find_first_not_of(" \t\r");
            if (at == std::string::npos || line[at] == '#') continue;
            name = line.substr(at, line.find_first_of(" \t\r", at) - at);
            break;
        }
    }
    std::string lower = text::Lower(name);
    if (lower == "letter") return kTpBriefingLetter;
    if (lower == "a5") return kTpBriefingA5;
    if (lower == "half-letter" || lower == "halfletter") return kTpBriefingHalfLetter;
    if (!lower.empty() && lower != "a4")
        Say("paper size '" + name + "' is not one of a4, letter, a5 and half-letter; using A4");
    return kTpBriefingA4;
}

// Reads the mission file at `path` (relative to startDir) into the Mission and the settings;
// its directory becomes the current directory. Throws BadMission for a file that cannot be
// used. campaign tells the kind.
FuelSettings LoadMission(const std::string& path, const Options& o, const std::string& startDir, bool& campaign) {
    // The directory of the mission before stays current for the next one in it: a whole
    // archive in one directory changes directory once.
    static std::string currentDir;
    static bool inCurrentDir = false;
    const std::string dir = dos::HostDirOf(path), base = dos::HostBaseOf(path);
    if (!inCurrentDir || dir != currentDir || base.empty()) {
        inCurrentDir = false;
        dos::ChangeHostDir(startDir);
    }
    if (base.empty()) CheckMissionFile(path, path);  // "DIR/": what is it?
    // The name is looked up as a DOS file specification; a wildcard in it would pick another file.
    if (base.empty() || base.find_first_of("?*") != std::string::npos || (!inCurrentDir && !dos::ChangeHostDir(dir)))
        FileError(path, "no such file");
    const bool cameHere = !inCurrentDir;
    inCurrentDir = true;
    currentDir = dir;
    // Looked up as the readers open it (an exact match first, then any case), not by listing
    // the directory: a whole archive in one directory stays one pass.
    const std::string host = dos::HostPath(base);
    CheckMissionFile(path, host);
    const std::string onDisk = dos::HostBaseOf(host);
    // The game and the program open their files by DOS names only.
    if (!dos::Is83(onDisk))
        FileError(path, "is not a DOS file name (at most eight characters, a dot and three more, no blanks)");
    if (!dos::WildcardMatch(base, onDisk)) FileError(path, "no such file");
    const std::string name = text::Upper(onDisk);
    const int64_t size = dos::FileSize(base);

    MissionKind kind = KindBySize(size);
    if (kind == MissionKind::None)
        FileError(path, std::to_string(size) + " bytes is the size of no mission file (a campaign has " +
                            std::to_string(kCampaignFileSize) + " bytes, a Red Flag file " +
                            std::to_string(kShortRedFlagSize) + ", " + std::to_string(kTemplateFileSize) +
                            " or " + std::to_string(kSquadMissionFileSize) + ")");
    campaign = kind == MissionKind::Campaign;

    // TANKPLOT.CFG is read once for each directory: looking for it in any case lists the
    // directory, which a whole archive would pay for at every file.
    static std::string settingsDir;
    static SettingsState settingsOfDir;
    static std::string here;
    if (cameHere) here = dos::CurrentHostDir();
    if (settingsDir.empty() || here != settingsDir) {
        ApplySettings(o);
        settingsDir = here;
        settingsOfDir = Settings;
    }
    Settings = settingsOfDir;
    const FuelSettings fuel = ReadFuelSettings();
    ResetShellState();
    ResetMission();
    Shell.ActiveSource = campaign ? Source::Campaign : Source::RedFlag;
    Mission.ChosenMissionFile = name;
    std::string why;
    if (!ReadMissionBody(kind, name, why)) FileError(path, why);

    if (campaign) {
        CampaignDescription d = DescribeCampaign(name);
        if (!d.missingFile.empty())
            FileError(d.missingFile, AbsentWhy(d.missingFile, d.unreadable) + " (needed to describe " + name + ")");
        Mission.MissionDescription = d.headerDescription;
    }
    return fuel;
}

// The printed sheet never asks for pilots for a name with "FM" in it (a Red Flag template):
// --pilots is passed over there and the rows stay blank.
bool TakesPilots(const Options& o) { return o.pilots && Mission.ChosenMissionFile.find("FM") == std::string::npos; }

std::vector<KneeBoardPilot> Pilots(const Options& o) {
    if (!TakesPilots(o)) return {};
    const std::string& name = Mission.ChosenMissionFile;
    std::string squad = CompanionFileName(name, ".SQU");
    if (!FileExists(squad)) FileError(squad, AbsentWhy(squad, false) + " (the squad of " + name + ")");
    return DefaultPilots(squad, Mission.AircraftTotal);
}

// The byte streams of --cp437, --printer and --knee-board as the terminal is given them: in
// their UTF-8 form, every control byte as its CP437 picture, so that bytes from the game's
// files never drive the terminal; redirected, they go out as they are.
std::string TerminalForm(const std::string& bytes) {
    std::string out = text::Utf8(bytes);
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out;
}

// --png draws one flight's card: a flight the mission does not have, or one without F-16s
// (which has no card of its own), is a usage error that names the flights with cards.
void CheckCardFlight(const Options& o, const std::string& name, bool campaign) {
    const int flights = std::clamp<int>(Mission.FlightCount, 0, kMaxFlights), wanted = o.flight ? o.flight : 1;
    std::vector<int> cards;
    for (int f = 1; f <= flights; ++f) {
        bool f16 = false;
        const int count = std::clamp<int>(Mission.AircraftCount[f], 0, kMaxFlightAircraft);
        for (int a = 1; a <= count; ++a)
            f16 = f16 || campaign || (a <= kMaxRedFlagFlightAircraft && Mission.AircraftType[f][a] == 3);
        if (f16) cards.push_back(f);
    }
    if (std::find(cards.begin(), cards.end(), wanted) != cards.end()) return;
    std::string has;
    for (size_t i = 0; i < cards.size(); ++i)
        has += (i == 0 ? "" : i + 1 == cards.size() ? " and " : ", ") + std::to_string(cards[i]);
    const std::string which = cards.empty()           ? "no flight has F-16s, so there is no card"
                              : cards.size() == 1 ? "the flight with a card is " + has
                                                  : "the flights with cards are " + has;
    Say(name + (wanted <= flights ? ": flight " + std::to_string(wanted) + " has no F-16s and no card; "
                                  : " has no flight " + std::to_string(wanted) + ": ") + which);
    std::exit(dos::NoteEndStatus(2));
}

bool WriteOut(const char* data, size_t size, bool flush) {
    if (std::fwrite(data, 1, size, stdout) == size && (!flush || std::fflush(stdout) == 0)) return true;
    Say(std::string("cannot write to standard output: ") + std::strerror(errno));
    return false;
}

void CollectDrawn(void* closure, const char* bytes, size_t length) {
    static_cast<std::string*>(closure)->append(bytes, length);
}

// A saved report (FILE.SAV) has no mission behind it: its text alone, as a PDF.
int SavedReportPdf(const Options& o, const Drawing& draw, int paper) {
    if (o.output != Output::Pdf) UsageError("a saved report (.SAV) is made only into a PDF: --pdf FILE.SAV > report.pdf");
    if (o.missionPaths.size() != 1) UsageError("--pdf takes a saved report (.SAV) on its own");
    const std::string& path = o.missionPaths.front();
    std::vector<std::string> lines;
    std::string title, why, data, drawn;
    if (!SavedReportLines(path, lines, title, why)) {
        Say(path + ": " + why);
        return 1;
    }
    SavedReportJson(text::Upper(dos::HostBaseOf(path)), title, lines, data);
    char error[512] = "";
    if (draw.renderReport(data.data(), data.size(), paper, CollectDrawn, &drawn, error, sizeof error) != 0) Fatal(error);
    return WriteOut(drawn.data(), drawn.size(), true) ? 0 : 1;
}

}  // namespace

static int ReportMain(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    if (o.serve) return Serve(o.missionPaths.empty() ? "." : o.missionPaths[0], o.listen);
    const bool drawing = o.output == Output::Pdf || o.output == Output::Png;
    Drawing draw;
    int paper = kTpBriefingA4;
    if (drawing) {
        if (!dos::CanLoadModules()) {
            std::fprintf(stderr, "%s: this build has no briefing (--pdf, --png); the reports are all there\n", kProgram);
            return 2;
        }
        if (dos::OutputIsTerminal())
            UsageError(std::string("will not write ") + (o.output == Output::Pdf ? "a PDF" : "a PNG image") +
                       " to the terminal; redirect standard output to a file, for example: " + kProgram +
                       (o.output == Output::Pdf ? " --pdf MISSION-FILE > brief.pdf" : " --png MISSION-FILE > knee.png"));
        std::string why;
        if (!LoadDrawing(draw, why)) Fatal(why);
        char missing[1024];
        if (draw.missingFonts(missing, sizeof missing)) Fatal(missing);
        if (o.output == Output::Pdf) paper = SystemPaper(o.paper);
    }

    if (std::any_of(o.missionPaths.begin(), o.missionPaths.end(), IsSavedReportName))
        return SavedReportPdf(o, draw, paper);
    const std::string startDir = dos::CurrentHostDir();
    const bool toTerminal = dos::OutputIsTerminal();
    bool failed = false, written = false;
    std::string briefings = "[";  // the drawn missions' data, for the briefing module
    for (const std::string& path : o.missionPaths) {
        std::string out;
        if (dos::IsWindowsBuild() && IsPattern(path)) {
            Say(path + ": no file matches this pattern");
            failed = true;
            continue;
        }
        try {
            bool campaign = false;
            const FuelSettings fuel = LoadMission(path, o, startDir, campaign);
            const std::string& name = Mission.ChosenMissionFile;
            // The JSON document holds no mission text, so only the detailed report, the knee
            // board and the briefing need it.
            const bool needsText = campaign && (o.output == Output::KneeBoard ||
                                                (o.output != Output::Json && Settings.ReportKind.code == kDetailed));
            // The briefing is drawn without the mission text when its file is missing, and says so.
            std::string missingText;
            const std::string missionText = needsText   ? MissionText(name)
                                            : campaign && drawing ? MissionText(name, &missingText)
                                                                  : std::string();
            switch (o.output) {
                case Output::Text:
                    out = text::Utf8(text::JoinCrLf(ReportLines(Mission, fuel, campaign, missionText)));
                    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
                    if (written) out.insert(0, "\f");
                    break;
                case Output::Cp437:
                    out = text::JoinCrLf(ReportLines(Mission, fuel, campaign, missionText));
                    if (written) out.insert(0, "\f");
                    break;
                case Output::Printer:
                    out = BuildReportPrintStream(ReportLines(Mission, fuel, campaign, missionText), Shell.ActiveSource,
                                                 Settings.ReportKind.name, name, dos::Now());
                    break;
                case Output::KneeBoard:
                    out = BuildKneeBoardStream(Mission, campaign, missionText, TakesPilots(o), Pilots(o), dos::Now());
                    break;
                case Output::Json:
                    MissionJson(campaign, fuel, out);
                    // One file: the document indented; several: one line each (JSON Lines).
                    if (o.missionPaths.size() == 1) out = nlohmann::json::parse(out).dump(2);
                    out += "\n";
                    break;
                case Output::Png:
                    CheckCardFlight(o, name, campaign);
                    [[fallthrough]];
                case Output::Pdf: {
                    std::string one;
                    BriefingJson(Mission, fuel, campaign, missionText, missingText, TakesPilots(o), Pilots(o), o.start, one);
                    if (briefings.size() > 1) briefings += ",";
                    briefings += one;
                    break;
                }
            }
        } catch (const BadMission& bad) {
            Say(bad.file + ": " + bad.what);
            failed = true;
            continue;
        }
        if (toTerminal && (o.output == Output::Cp437 || o.output == Output::Printer || o.output == Output::KneeBoard))
            out = TerminalForm(out);
        // Each mission's output is made whole before it is written, so a failure never leaves
        // half a report.
        if (!out.empty()) {
            if (!WriteOut(out.data(), out.size(), false)) return 1;
            written = true;
        }
    }
    if (drawing && briefings.size() > 1) {
        briefings += "]";
        std::string drawn;
        char error[512] = "";
        TpBriefingOptions options{};
        options.format = o.output == Output::Pdf ? kTpBriefingPdf : kTpBriefingPng;
        options.paper = paper;
        options.size = o.size == "tablet"             ? kTpBriefingSizeTablet
                       : o.size == "tablet-landscape" ? kTpBriefingSizeTabletLandscape
                                                      : kTpBriefingSizeA4;
        options.theme = o.night ? kTpBriefingNight : kTpBriefingDay;
        options.flight = o.flight ? o.flight : 1;
        options.cardsOnly = o.cardsOnly ? 1 : 0;
        if (draw.draw(briefings.data(), briefings.size(), &options, CollectDrawn, &drawn, error, sizeof error) != 0)
            Fatal(error);
        if (!WriteOut(drawn.data(), drawn.size(), false)) return 1;
    }
    if (!WriteOut("", 0, true)) return 1;
    return failed ? 1 : 0;
}

int main(int argc, char** argv) {
    // A double-clicked program's window would close on its error before it can be read.
    dos::HoldWindowOnErrorEnd();
    dos::Utf8Arguments(argc, argv);
    return dos::NoteEndStatus(ReportMain(argc, argv));
}
