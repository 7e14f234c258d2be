// The keyboard buffer, the clock and the way back to the start.
#include "platform/dos.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/batch.h"
#include "platform/change_watch.h"
#include "platform/host.h"
#include "platform/system.h"

namespace dos {

namespace {

struct DosState {
    std::string stuffed;
    bool stuffedKeepsDirectory = false;
    std::string stuffedBatch;  // host path of the batch file the stuffed text names
    std::vector<std::string> stuffedBatchLines;  // the lines it was written with
    std::vector<CalledProgram> stuffedCalls;
    bool clockFixed = false;
    DateTime fixedClock{1980, 1, 1, 0, 0, 0};
};
DosState State;

}  // namespace

void ResetDos() {
    State = DosState{};
    CapturePrinter(false);
    ObserveReplace(nullptr);
    ForgetListings();
    ForgetCleanedDirectories();
    TellNoChanges(false);
}

namespace {

// The time SOURCE_DATE_EPOCH gives (seconds since 1970, UTC, the reproducible-builds
// convention), so that printouts made from the same files are the same bytes anywhere; false
// when it is not set or is not a whole number of seconds.
bool SourceDateEpoch(DateTime& t) {
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (!value || !*value || std::strlen(value) > 18) return false;
    int64_t seconds = 0;
    for (const char* c = value; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
        seconds = seconds * 10 + (*c - '0');
    }
    // The civil date of a day count from 1970-01-01 (Howard Hinnant's algorithm).
    const int64_t days = seconds / 86400, rest = seconds % 86400;
    const int64_t z = days + 719468, era = z / 146097, doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    t = DateTime{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                 static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
    return true;
}

}  // namespace

DateTime Now() {
    if (State.clockFixed) return State.fixedClock;
    DateTime fromEnvironment{};
    if (SourceDateEpoch(fromEnvironment)) return fromEnvironment;
    const std::time_t t = std::time(nullptr);
    const std::tm* local = std::localtime(&t);  // one thread: the shared result is not raced
    if (!local) return DateTime{1980, 1, 1, 0, 0, 0};
    return DateTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec};
}

void SetClock(const DateTime* fixed) {
    State.clockFixed = fixed != nullptr;
    if (fixed) State.fixedClock = *fixed;
}

std::string DateMmDdYyyy(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
    return buf;
}

std::string TimeHhMm(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
    return buf;
}

void StuffKeyboard(const std::string& text) {
    State.stuffed = text;
    State.stuffedKeepsDirectory = false;
    State.stuffedBatch.clear();
    State.stuffedBatchLines.clear();
    State.stuffedCalls.clear();
}

bool HoldsWindowAtEnd(unsigned processes, int status) { return processes == 1 && status > 0 && status < 128; }

void KeepDirectoryForStuffedText() { State.stuffedKeepsDirectory = true; }
void StuffedTextRunsBatch(const std::string& name, const std::vector<std::string>& lines,
                          const std::vector<CalledProgram>& calls) {
    State.stuffedBatch = AbsoluteHostPath(HostPath(name));
    State.stuffedBatchLines = lines;
    State.stuffedCalls = calls;
}
const std::string& StuffedText() { return State.stuffed; }

int RunStuffedText() {
    // The program has ended as far as DOS is concerned: its directory is free again, so that
    // the command may start Tankplot there. The batch file that runs the game keeps it, as it
    // comes back into Tankplot (by exec, which lets the lock go).
    if (!State.stuffedKeepsDirectory) UnlockCurrentDirectory();
    const std::string line = State.stuffed.substr(0, State.stuffed.find('\r'));
    if (!State.stuffedBatch.empty())
        return batch::RunWrittenBatch(line, State.stuffedBatch, State.stuffedBatchLines, State.stuffedCalls);
    return batch::RunCommandLine(line);
}

}  // namespace dos
