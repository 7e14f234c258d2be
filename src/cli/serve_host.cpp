// The mission side of the live card: which mission files the directory holds, the one the
// player works on, their cards, and whether the files have changed and settled.
#include "cli/serve_host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "cli/briefing_data.h"
#include "cli/drawing.h"
#include "mission/campaign_description.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "serve/module.h"
#include "state/choices.h"
#include "state/settings_file.h"
#include "state/state.h"

namespace {

const char* const kDefaultListen = "127.0.0.1:8034";

void Say(const std::string& what) { std::fprintf(stderr, "tankplot-report: %s\n", what.c_str()); }

// A mission as last read whole, kept to be shown while its file is being rewritten.
struct View {
    std::vector<dos::FileStamp> stamps;  // the files it was read from, as they stood
    std::string briefing;                // its briefing data, for the drawing module
    std::string description;
    std::vector<int> flights;  // the flights with F-16s
    int model = 0, factor = 0;
    std::map<std::string, std::vector<std::string>> cards;  // by look: one per flight of `flights`
    unsigned long drawn = 0;                                 // reads so far, for the page's image addresses
};

struct Host {
    Drawing draw;
    std::map<std::string, View> views;  // by mission, model and factor
    unsigned long reads = 0;
    // Watching: the files as they stood at the last settled change and at the look before.
    std::vector<dos::FileStamp> settled, last;
    bool watching = false;
    unsigned long changes = 0;
};

std::vector<std::string> ListMissions() {
    std::vector<std::string> names;
    const std::string here = dos::CurrentHostDir();
    for (const char* spec : {"SQUAD?.CAM", "*.FLA", "*.?FM"})
        for (const dos::DirEntry& e : dos::FindFiles(spec, false))
            // A link that leads out of the directory is not the directory's mission.
            if (!e.directory && dos::HostFileKind(e.hostPath) == dos::FileKind::Regular &&
                dos::IsInsideDirectory(e.hostPath, here))
                names.push_back(e.name);
    return names;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The files a mission's cards are made from.
std::vector<dos::FileStamp> StampsOf(const std::string& mission) {
    return {dos::StampOf(mission), dos::StampOf(CompanionFileName(mission, ".SQU")),
            dos::StampOf(CompanionFileName(mission, ".MTV")), dos::StampOf(kConfigName),
            dos::StampOf("SQDNAMES.STR")};
}

// TANKPLOT.CFG as it stands, then the page's own model and factor over it.
void ApplySettings(int model, int factor) {
    ResetSettings();
    ResetShellState();
    if (FileExists(kConfigName)) ReadSettings();
    if (model) SetFlightModel(model);
    if (factor) Settings.EfficiencyFactor = factor;
}

// The mission of TANKPLOT.CFG's line 6 when it is listed, else the listed one changed last.
std::string CurrentMission(const std::vector<std::string>& names) {
    ApplySettings(0, 0);
    const std::string remembered = text::Upper(Shell.RememberedMission);
    if (Listed(names, remembered)) return remembered;
    std::string newest;
    int64_t newestNs = 0;
    for (const std::string& n : names) {
        const dos::FileStamp s = dos::StampOf(n);
        if (newest.empty() || s.modifiedNs > newestNs) newest = n, newestNs = s.modifiedNs;
    }
    return newest;
}

// Reads a mission into `view`; false with why when it cannot be read now.
bool ReadView(const std::string& name, int model, int factor, View& view, std::string& why) {
    view.stamps = StampsOf(name);
    ApplySettings(model, factor);
    const FuelSettings fuel = ReadFuelSettings();
    ResetMission();
    const MissionKind kind = KindBySize(dos::FileSize(name));
    if (kind == MissionKind::None) {
        why = name + " is of the size of no mission file";
        return false;
    }
    const bool campaign = kind == MissionKind::Campaign;
    Shell.ActiveSource = campaign ? Source::Campaign : Source::RedFlag;
    Mission.ChosenMissionFile = name;
    if (!ReadMissionBody(kind, name, why)) return false;
    std::string missionText, missingText;
    if (campaign) {
        CampaignDescription d = DescribeCampaign(name);
        if (!d.missingFile.empty()) {
            why = d.missingFile + (d.unreadable ? " cannot be read" : " is missing") + " (needed to describe " + name + ")";
            return false;
        }
        Mission.MissionDescription = d.headerDescription;
        const std::string mtv = CompanionFileName(name, ".MTV");
        if (!FileExists(mtv) || !ReadFirstTextLine(mtv, missionText)) missingText = mtv;
    }
    view.briefing.clear();
    BriefingJson(Mission, fuel, campaign, missionText, missingText, false, {}, view.briefing);
    view.description = text::Utf8(Mission.MissionDescription);
    view.flights.clear();
    const int flights = std::clamp<int>(Mission.FlightCount, 0, kMaxFlights);
    for (int f = 1; f <= flights; ++f) {
        bool f16 = campaign && Mission.AircraftCount[f] > 0;
        for (int a = 1; !campaign && a <= std::min<int>(Mission.AircraftCount[f], kMaxRedFlagFlightAircraft); ++a)
            f16 = f16 || Mission.AircraftType[f][a] == 3;
        if (f16) view.flights.push_back(f);
    }
    view.model = Settings.FlightModel.code;
    view.factor = Settings.EfficiencyFactor;
    view.cards.clear();
    return true;
}

// The mission as it stands, or as last read whole. rewriting: it could not be read now and
// the last good reading is given; problem: why nothing can be shown.
View* MissionView(Host& h, const std::string& name, int model, int factor, bool& rewriting, std::string& problem) {
    rewriting = false;
    const std::string key = name + "|" + std::to_string(model) + "|" + std::to_string(factor);
    auto at = h.views.find(key);
    if (at != h.views.end() && at->second.stamps == StampsOf(name)) return &at->second;
    View fresh;
    if (ReadView(name, model, factor, fresh, problem)) {
        if (h.views.size() > 32) h.views.clear();
        fresh.drawn = ++h.reads;
        return &(h.views[key] = std::move(fresh));
    }
    if (at == h.views.end()) return nullptr;
    rewriting = true;
    return &at->second;
}

}  // namespace

// The cards of a mission, one per flight in `flights`, in the look asked for: the one place
// that knows what the drawing module can draw. Today's module draws a flight's card as PNG at
// one size and in one theme, so size, theme and format are taken and not yet used.
bool DrawCards(const Drawing& draw, const std::string& briefing, const std::vector<int>& flights,
               const TpServeCardLook& look, std::vector<std::string>& cards, std::string& contentType,
               std::string& why) {
    (void)look;
    cards.clear();
    contentType = "image/png";
    const std::string missions = "[" + briefing + "]";
    for (int flight : flights) {
        std::string drawn;
        char error[512] = "";
        if (draw.render(missions.data(), missions.size(), kTpBriefingPng, kTpBriefingA4, flight,
                        [](void* to, const char* bytes, size_t length) { static_cast<std::string*>(to)->append(bytes, length); },
                        &drawn, error, sizeof error) != 0) {
            why = error;
            return false;
        }
        cards.push_back(std::move(drawn));
    }
    return true;
}

namespace {

std::string LookKey(const TpServeCardLook& l) {
    return std::to_string(l.size) + "," + std::to_string(l.theme) + "," + std::to_string(l.format);
}

void HostMissions(void*, TpServeWrite write, void* to) {
    for (const std::string& n : ListMissions()) {
        write(to, n.data(), n.size());
        write(to, "\n", 1);
    }
}

void StateOf(void* closure, const char* mission, const TpServeCardLook* look, TpServeWrite write, void* to) {
    Host& h = *static_cast<Host*>(closure);
    const std::vector<std::string> names = ListMissions();
    const std::string current = CurrentMission(names);
    const int configModel = Settings.FlightModel.code, configFactor = Settings.EfficiencyFactor;
    const std::string name = *mission && Listed(names, mission) ? mission : current;
    nlohmann::json j;
    j["version"] = h.changes;
    j["missions"] = names;
    j["current"] = current;
    j["mission"] = name;
    j["configModel"] = configModel;
    j["configModelName"] = NameOf(kFlightModels, configModel);
    j["configFactor"] = configFactor;
    j["models"] = nlohmann::json::array();
    for (const SettingChoice& c : kFlightModels) j["models"].push_back({{"code", c.code}, {"name", c.name}});
    bool rewriting = false;
    std::string problem = name.empty() ? "There is no mission file in this directory." : "";
    const View* v = name.empty() ? nullptr : MissionView(h, name, look->model, look->factor, rewriting, problem);
    j["rewriting"] = rewriting;
    j["problem"] = v ? "" : text::Utf8(problem);
    j["description"] = v ? v->description : "";
    j["flights"] = v ? v->flights : std::vector<int>{};
    j["model"] = v ? v->model : configModel;
    j["factor"] = v ? v->factor : configFactor;
    j["drawn"] = v ? v->drawn : 0;
    // A byte that is no UTF-8 in a name is shown as U+FFFD rather than ending the server.
    const std::string out = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    write(to, out.data(), out.size());
}

const char* CardOf(void* closure, const char* mission, int flight, const TpServeCardLook* look, TpServeWrite write,
                     void* to) {
    Host& h = *static_cast<Host*>(closure);
    const std::vector<std::string> names = ListMissions();
    const std::string name = *mission ? std::string(mission) : CurrentMission(names);
    if (!Listed(names, name)) return nullptr;
    bool rewriting = false;
    std::string problem;
    View* found = MissionView(h, name, look->model, look->factor, rewriting, problem);
    if (!found) return nullptr;
    View& v = *found;
    const auto place = std::find(v.flights.begin(), v.flights.end(), flight);
    if (place == v.flights.end()) return nullptr;
    std::vector<std::string>& cards = v.cards[LookKey(*look)];
    if (cards.empty()) {
        std::string type, why;
        if (!DrawCards(h.draw, v.briefing, v.flights, *look, cards, type, why)) {
            std::fprintf(stderr, "tankplot-report: %s: %s\n", name.c_str(), why.c_str());
            cards.clear();
            return nullptr;
        }
    }
    const std::string& card = cards[static_cast<size_t>(place - v.flights.begin())];
    write(to, card.data(), card.size());
    return "image/png";
}

// Nothing may be thrown into the module's C frames: a failure is an empty answer there.
void HostState(void* closure, const char* mission, const TpServeCardLook* look, TpServeWrite write, void* to) {
    try {
        StateOf(closure, mission, look, write, to);
    } catch (const std::exception& e) {
        Say(std::string("the page's data: ") + e.what());
        const std::string out = "{\"problem\":\"The server could not read the directory.\"}";
        write(to, out.data(), out.size());
    }
}

const char* HostCard(void* closure, const char* mission, int flight, const TpServeCardLook* look, TpServeWrite write,
                     void* to) {
    try {
        return CardOf(closure, mission, flight, look, write, to);
    } catch (const std::exception& e) {
        Say(std::string("a card: ") + e.what());
        return nullptr;
    }
}

// The files whose change redraws the page: TANKPLOT.CFG, SQDNAMES.STR and every listed mission
// with its squad file and mission text; a change counts once they have stood still for one
// look, so a file caught in the middle of being written is not read then.
unsigned long HostLook(void* closure) {
    Host& h = *static_cast<Host*>(closure);
    std::vector<dos::FileStamp> now = {dos::StampOf(kConfigName), dos::StampOf("SQDNAMES.STR")};
    for (const std::string& n : ListMissions()) {
        const std::vector<dos::FileStamp> s = StampsOf(n);
        now.insert(now.end(), s.begin(), s.begin() + 3);
    }
    if (!h.watching) {
        h.watching = true;
        h.settled = h.last = now;
    } else if (now != h.settled && now == h.last) {
        h.settled = now;
        ++h.changes;
    }
    h.last = std::move(now);
    return h.changes;
}

int HostWait(void*, int ms) { return dos::WaitForEndSignal(ms); }

std::string MakeToken() {
    std::random_device random;
    std::string token;
    char hex[9];
    for (int i = 0; i < 4; ++i) {  // 128 bits
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random()));
        token += hex;
    }
    return token;
}

}  // namespace

bool SplitListenAddress(const std::string& text, std::string& address, int& port) {
    size_t colon;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
        address = text.substr(1, close - 1);
        colon = close + 1;
    } else {
        colon = text.rfind(':');
        if (colon == std::string::npos || text.find(':') != colon) return false;
        address = text.substr(0, colon);
    }
    const std::string digits = text.substr(colon + 1);
    if (address.empty() || digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(digits);
    return port <= 65535;
}

bool IsPlainLoopback(const std::string& address) { return address == "127.0.0.1" || address == "::1"; }

int Serve(const std::string& dir, const std::string& listen) {
    if (!dos::CanLoadModules() || !dos::CanListen()) {
        Say("this build has no live card server (--serve); the reports are all there");
        return 2;
    }
    std::string address;
    int port = 0;
    if (!SplitListenAddress(listen.empty() ? kDefaultListen : listen, address, port)) {
        Say("--listen takes ADDRESS:PORT (for example 0.0.0.0:8034, [::]:8034), not '" + listen + "'");
        return 2;
    }
    const dos::FileKind kind = dos::HostFileKind(dir);
    if (kind != dos::FileKind::Directory || !dos::CanEnter(dir) || !dos::ChangeHostDir(dir)) {
        const int error = kind == dos::FileKind::Missing ? ENOENT : kind != dos::FileKind::Directory ? ENOTDIR : EACCES;
        Say("cannot serve the game directory " + dir + ": " + std::strerror(error));
        return 2;
    }

    // Before any library starts a thread of its own, so that none of them takes the signal.
    dos::HoldEndSignals();
    static Host host;
    std::string why, moduleDir;
    if (!LoadDrawing(host.draw, why)) return Say(why), 1;
    char missing[256];
    if (host.draw.missingFonts(missing, sizeof missing)) {
        Say(std::string("the cards need the fonts DejaVu Sans Mono and DejaVu Sans (Debian package "
                        "fonts-dejavu-core); not found: ") + missing);
        return 1;
    }
    const std::string module = FindModule(TP_SERVE_MODULE, moduleDir);
    void* handle = module.empty() ? nullptr : dos::LoadModule(module, why);
    if (module.empty())
        why = std::string("the server module ") + TP_SERVE_MODULE + " is not installed beside " + moduleDir +
              "/tankplot-report (it is built when libmicrohttpd and libqrencode are: libmicrohttpd-dev, "
              "libqrencode-dev; tools/deps.sh)";
    auto run = handle ? reinterpret_cast<TpServeRunFn>(dos::ModuleSymbol(handle, "TpServeRun")) : nullptr;
    if (!run) return Say(handle ? module + " is not the server module of this program" : why), 1;

    int boundPort = 0, error = 0;
    const int socket = dos::OpenListener(address, port, boundPort, error);
    if (socket < 0) {
        Say(error == EADDRINUSE ? "port " + std::to_string(port) + " of " + address +
                                      " is in use by another program; choose another with --listen " + address +
                                      ":PORT"
            : error == EINVAL   ? "--listen needs a numeric IPv4 or IPv6 address, not '" + address + "'"
                                : "cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(error));
        return 1;
    }
    const bool plain = IsPlainLoopback(address);
    const std::string token = plain ? "" : MakeToken();
    // Listening on every address: the one to open is this machine's on its network.
    std::string shown = address;
    if (address == "0.0.0.0" || address == "::") {
        const std::string lan = dos::NetworkAddress();
        shown = lan.empty() ? (address == "::" ? "::1" : "127.0.0.1") : lan;
    }
    const std::string hostPart = shown.find(':') != std::string::npos ? "[" + shown + "]" : shown;
    const std::string url = "http://" + hostPart + ":" + std::to_string(boundPort) + "/" + (plain ? "" : "?t=" + token);

    TpServeHost functions{&host, HostMissions, HostState, HostCard, HostLook, HostWait};
    TpServeConfig config{socket, url.c_str(), token.c_str(), plain ? 0 : 1, 16, 10, 8192, 250};
    std::printf("Serving the cards of %s\n", dos::CurrentHostDir().c_str());
    char message[256] = "";
    const int status = run(&config, &functions, message, sizeof message);
    if (*message) Say(message);
    return status;
}
