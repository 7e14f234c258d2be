// The keyboard buffer, the clock and the way back to the start.
#include "platform/dos.h"

#include <cstdio>
#include <ctime>

#include "platform/batch.h"
#include "platform/host.h"
#include "platform/system.h"

namespace dos {

namespace {

struct DosState {
    std::string stuffed;
    bool stuffedKeepsDirectory = false;
    std::string stuffedBatch;  // host path of the batch file the stuffed text names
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
}

DateTime Now() {
    if (State.clockFixed) return State.fixedClock;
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
}

void KeepDirectoryForStuffedText() { State.stuffedKeepsDirectory = true; }
void StuffedTextRunsBatchFile(const std::string& name) { State.stuffedBatch = AbsoluteHostPath(HostPath(name)); }
const std::string& StuffedText() { return State.stuffed; }

int RunStuffedText() {
    // The program has ended as far as DOS is concerned: its directory is free again, so that
    // the command may start Tankplot there. The batch file that runs the game keeps it, as it
    // comes back into Tankplot (by exec, which lets the lock go).
    if (!State.stuffedKeepsDirectory) UnlockCurrentDirectory();
    return batch::RunCommandLine(State.stuffed.substr(0, State.stuffed.find('\r')), State.stuffedBatch);
}

}  // namespace dos
