// tankplot-report: the program's reports of one mission file on standard output, without the
// menus, from the same code as the program.
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/fuel_model.h"
#include "analysis/fuel_reports.h"
#include "analysis/printouts.h"
#include "analysis/timing_report.h"
#include "mission/campaign_description.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "state/choices.h"
#include "state/settings_file.h"
#include "state/state.h"

namespace {

const char* const kProgram = "tankplot-report";

enum class Output { Text, Cp437, Printer, KneeBoard, Json };

struct Options {
    int kind = 0, model = 0;  // codes; 0: from TANKPLOT.CFG or the default
    int efficiency = 0;  // 0: from TANKPLOT.CFG or the default
    Output output = Output::Text;
    bool pilots = false;
    std::string missionPath;
};

void Usage(FILE* to) {
    std::fprintf(to,
                 "Usage: %s [OPTIONS] MISSION-FILE\n"
                 "Writes a Tankplot report of a Falcon 3.01 mission file (SQUAD?.CAM, *.FLA, *.?FM)\n"
                 "to standard output. The squad file, SQDNAMES.STR and the .MTV text are looked up\n"
                 "beside the mission file, and so is TANKPLOT.CFG for the defaults.\n"
                 "\n"
                 "  --kind summary|detailed|timing       the report (default: TANKPLOT.CFG, else summary)\n"
                 "  --model hifi|moderate|simplified     the flight model (default: TANKPLOT.CFG, else hifi)\n"
                 "                                       any case; also Summary, HiFi/Complex...\n"
                 "  --efficiency N                       efficiency correction factor 1-10 (5 is normal)\n"
                 "  --cp437                              the work file's own bytes (CP437, CR LF)\n"
                 "  --printer                            the printer stream of Print Report\n"
                 "  --knee-board                         the knee board sheet's printer stream\n"
                 "  --pilots                             with --knee-board: fill in the squad's pilots\n"
                 "  --json                               the analysed mission as one JSON document\n"
                 "  --help, --version\n"
                 "\n"
                 "Exit status: 0 success, 1 a file that cannot be used, 2 bad usage.\n",
                 kProgram);
}

[[noreturn]] void UsageError(const std::string& what) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, what.c_str(), kProgram);
    std::exit(2);
}

[[noreturn]] void FileError(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), what.c_str());
    std::exit(1);
}

Options ParseOptions(int argc, char** argv) {
    static const option kLong[] = {
        {"kind", required_argument, nullptr, 'k'},   {"model", required_argument, nullptr, 'm'},
        {"efficiency", required_argument, nullptr, 'e'}, {"cp437", no_argument, nullptr, 'c'},
        {"printer", no_argument, nullptr, 'p'},      {"knee-board", no_argument, nullptr, 'b'},
        {"pilots", no_argument, nullptr, 'P'},       {"json", no_argument, nullptr, 'j'},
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
            case 'P': o.pilots = true; break;
            case 'h': Usage(stdout); std::exit(0);
            case 'V': std::printf("%s (Tankplot) 2.0\n", kProgram); std::exit(0);
            // The option as typed: the word getopt just passed, or the one short option letter.
            case ':': UsageError(std::string("option '") + argv[optind - 1] + "' needs a value");
            default:
                if (optopt) UsageError(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
                UsageError(std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    if (outputs > 1) UsageError("--cp437, --printer, --knee-board and --json exclude each other");
    if (o.pilots && o.output != Output::KneeBoard) UsageError("--pilots goes with --knee-board");
    if (optind >= argc) UsageError("no mission file given");
    if (optind + 1 < argc) UsageError("only one mission file can be given");
    o.missionPath = argv[optind];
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

nlohmann::json MissionJson(bool campaign, const FuelSettings& fuel) {
    using nlohmann::json;
    json doc;
    doc["file"] = text::Utf8(Mission.ChosenMissionFile);
    doc["kind"] = campaign ? "campaign" : "redflag";
    doc["description"] = text::Utf8(Mission.MissionDescription);
    doc["settings"] = {{"report", Settings.ReportKind.name},
                       {"model", fuel.modelName},
                       {"efficiency", fuel.efficiency}};
    json flights = json::array();
    int n = 0;
    const int flightCount = std::clamp<int>(Mission.FlightCount, 0, kMaxFlights);
    for (int f = 1; f <= flightCount; ++f) {
        const int aircraftCount = std::clamp<int>(Mission.AircraftCount[f], 0, kMaxFlightAircraft);
        json flight = {{"flight", f}, {"aircraftCount", aircraftCount}, {"waypointCount", Mission.WaypointCount[f]}};
        json aircraft = json::array();
        for (int a = 1; a <= aircraftCount; ++a) {
            ++n;
            if (n > kMaxAircraft) break;
            const bool f16 = campaign || (a <= kMaxRedFlagFlightAircraft && Mission.AircraftType[f][a] == 3);
            json one = {{"aircraft", a}, {"running", n}, {"f16", f16}};
            if (!campaign) one["type"] = a <= kMaxRedFlagFlightAircraft ? Mission.AircraftType[f][a] : 0;
            if (f16) {
                AircraftRoute route = ComputeAircraftRoute(Mission, fuel, f, a, n);
                one["weight"] = Mission.TakeoffWeight[n];
                one["dragFactor"] = text::RoundEven(Mission.DragFactor[n]);
                one["fuelCarried"] = text::RoundEven(Mission.FuelCapacity[n]);
                json legs = json::array();
                for (const RouteLeg& leg : route.legs)
                    legs.push_back({{"toWaypoint", leg.waypoint}, {"distance", leg.distance},
                                    {"averageAltitude", leg.altitude}, {"speed", leg.speed},
                                    {"fuel", leg.fuel}, {"fuelTotal", leg.fuelTotal}});
                one["legs"] = legs;
                one["totalDistance"] = route.distance;
                one["totalFuel"] = route.fuel;
                one["margin"] = route.margin;
                one["band"] = BandName(BandOf(route.margin));
                TankCombination tanks = MinimumTanks(route.fuel);
                one["tankAdvice"] = {{"minimum", TanksName(tanks)}, {"fuelProvided", FuelProvided(tanks)}};
            }
            aircraft.push_back(one);
        }
        flight["aircraft"] = aircraft;
        json timing = json::array();
        if (Mission.WaypointCount[f] > 0)
            timing.push_back({{"waypoint", 0}, {"arrival", 0}, {"action", text::Utf8(Mission.Route[f][1][0].ActionName)}});
        for (const LegTiming& leg : ComputeFlightTiming(Mission, f))
            timing.push_back({{"waypoint", leg.waypoint},
                              {"arrival", leg.arrival},
                              {"legTime", leg.legTime},
                              {"distance", leg.distance},
                              {"action", text::Utf8(Mission.Route[f][1][leg.waypoint].ActionName)}});
        flight["timing"] = timing;
        flights.push_back(flight);
    }
    doc["flights"] = flights;
    return doc;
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

// Ends with status 1 unless hostPath is a regular file that can be read, saying what it is.
void CheckMissionFile(const std::string& typed, const std::string& hostPath) {
    struct stat st {};
    if (stat(hostPath.c_str(), &st) != 0) FileError(typed, errno == ENOENT || errno == ENOTDIR ? "no such file" : "cannot be read");
    if (S_ISDIR(st.st_mode)) FileError(typed, "is a directory");
    if (!S_ISREG(st.st_mode)) FileError(typed, "is not a regular file");
    if (access(hostPath.c_str(), R_OK) != 0) FileError(typed, "cannot be read");
}

std::string MissionText(const std::string& missionFile) {
    std::string mtv = CompanionFileName(missionFile, ".MTV");
    std::string line;
    if (!FileExists(mtv)) FileError(mtv, "no such file (the mission text of " + missionFile + ")");
    if (!ReadFirstTextLine(mtv, line)) FileError(mtv, "cannot be read (the mission text of " + missionFile + ")");
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);

    namespace fs = std::filesystem;
    fs::path path(o.missionPath);
    std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
    std::string base = path.filename().string();
    if (base.empty()) CheckMissionFile(o.missionPath, o.missionPath);  // "DIR/": what is it?
    // The name is looked up as a DOS file specification; a wildcard in it would pick another file.
    if (base.empty() || base.find_first_of("?*") != std::string::npos || chdir(dir.c_str()) != 0)
        FileError(o.missionPath, "no such file");
    CheckMissionFile(o.missionPath, dos::HostPath(base));
    std::vector<dos::DirEntry> found = dos::FindFiles(base);
    if (found.empty() || found[0].directory) FileError(o.missionPath, "no such file");
    const std::string name = found[0].name;

    MissionKind kind = KindBySize(found[0].size);
    if (kind == MissionKind::None)
        FileError(o.missionPath, std::to_string(found[0].size) + " bytes is the size of no mission file (a campaign has " +
                                     std::to_string(kCampaignFileSize) + " bytes, a Red Flag file " +
                                     std::to_string(kShortRedFlagSize) + ", " + std::to_string(kTemplateFileSize) +
                                     " or " + std::to_string(kSquadMissionFileSize) + ")");
    const bool campaign = kind == MissionKind::Campaign;

    ApplySettings(o);
    const FuelSettings fuel = ReadFuelSettings();
    ResetShellState();
    ResetMission();
    Shell.ActiveSource = campaign ? Source::Campaign : Source::RedFlag;
    Mission.ChosenMissionFile = name;
    std::string why;
    if (!ReadMissionBody(kind, name, why)) FileError(o.missionPath, why);

    if (campaign) {
        CampaignDescription d = DescribeCampaign(name);
        if (!d.missingFile.empty())
            FileError(d.missingFile, (d.unreadable ? "cannot be read" : "no such file") + (" (needed to describe " + name + ")"));
        Mission.MissionDescription = d.headerDescription;
    }
    // The JSON document holds no mission text, so only the detailed report and the knee board need it.
    const bool needsText = campaign && (o.output == Output::KneeBoard ||
                                        (o.output != Output::Json && Settings.ReportKind.code == kDetailed));
    const std::string missionText = needsText ? MissionText(name) : std::string();

    std::string out;
    switch (o.output) {
        case Output::Text:
            out = text::Utf8(text::JoinCrLf(ReportLines(Mission, fuel, campaign, missionText)));
            out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
            break;
        case Output::Cp437: out = text::JoinCrLf(ReportLines(Mission, fuel, campaign, missionText)); break;
        case Output::Printer:
            out = BuildReportPrintStream(ReportLines(Mission, fuel, campaign, missionText), Shell.ActiveSource,
                                         Settings.ReportKind.name, name, dos::Now());
            break;
        case Output::KneeBoard: {
            std::vector<KneeBoardPilot> pilots;
            if (o.pilots) {
                std::string squad = CompanionFileName(name, ".SQU");
                if (!FileExists(squad)) FileError(squad, "no such file (the squad of " + name + ")");
                pilots = DefaultPilots(squad, Mission.AircraftTotal);
            }
            out = BuildKneeBoardStream(Mission, campaign, missionText, o.pilots, pilots, dos::Now());
            break;
        }
        case Output::Json: out = MissionJson(campaign, fuel).dump(2) + "\n"; break;
    }
    // The whole output is made before anything is written, so a failure never leaves half a report.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", kProgram, std::strerror(errno));
        return 1;
    }
    return 0;
}
