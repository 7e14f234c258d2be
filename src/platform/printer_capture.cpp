// The printer (LPT1) as the program sees it: the system's spooler, or the stream a test
// captures; and the floppy test.
#include <algorithm>

#include "platform/dos.h"
#include "platform/system.h"

namespace dos {

namespace {

struct CaptureState {
    bool capturing = false;
    PrinterState state = PrinterState::Ready;
    // Total bytes the capture takes before a send fails; negative means no limit.
    int64_t failAfter = -1;
    std::string captured;
};
CaptureState Capture;

}  // namespace

// Clearing `why` first leaves it empty for NotReady, which gives no message.
PrinterState CheckPrinter(std::string& why) {
    why.clear();
    if (!Capture.capturing) return SpoolerState(why);
    if (Capture.state == PrinterState::NoSpooler) why = NoSpoolerMessage();
    if (Capture.state == PrinterState::NoDestination) why = NoDestinationMessage();
    return Capture.state;
}

bool PrinterReady() {
    std::string why;
    return CheckPrinter(why) == PrinterState::Ready;
}

bool PrinterSend(const std::string& bytes) {
    if (!Capture.capturing) return SpoolerSend(bytes);
    if (Capture.state != PrinterState::Ready) return false;
    if (Capture.failAfter >= 0) {
        // The limit spans all sends since capturing began: with failAfter 10 and 8 bytes held, a
        // 5-byte send keeps 2 and returns false.
        int64_t room = Capture.failAfter - static_cast<int64_t>(Capture.captured.size());
        if (room < static_cast<int64_t>(bytes.size())) {
            Capture.captured += bytes.substr(0, static_cast<size_t>(std::max<int64_t>(room, 0)));
            return false;
        }
    }
    Capture.captured += bytes;
    return true;
}

// Starts from a fresh state, dropping text captured earlier. With `on` false the other arguments
// have no effect, since checks and sends go to the spooler.
void CapturePrinter(bool on, bool ready, int64_t failAfter) {
    Capture = CaptureState{};
    Capture.capturing = on;
    Capture.state = ready ? PrinterState::Ready : PrinterState::NotReady;
    Capture.failAfter = failAfter;
}

void CapturePrinter(PrinterState state) {
    Capture = CaptureState{};
    Capture.capturing = true;
    Capture.state = state;
}

// Refers to the live buffer: later sends extend it and either CapturePrinter empties it.
const std::string& CapturedPrinterText() { return Capture.captured; }

}  // namespace dos
