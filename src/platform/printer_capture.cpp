// The printer (LPT1) as the program sees it: the system's spooler, or the stream a test
// captures; and the floppy test.
#include <algorithm>

#include "platform/dos.h"
#include "platform/system.h"

namespace dos {

namespace {

struct PrinterState {
    bool capturing = false;
    bool captureReady = true;
    int64_t captureFailAfter = -1;
    std::string captured;
};
PrinterState Printer;

}  // namespace

bool PrinterReady() {
    if (Printer.capturing) return Printer.captureReady;
    return SpoolerReady();
}

bool PrinterSend(const std::string& bytes) {
    if (Printer.capturing) {
        if (!Printer.captureReady) return false;
        if (Printer.captureFailAfter >= 0) {
            int64_t room = Printer.captureFailAfter - static_cast<int64_t>(Printer.captured.size());
            if (room < static_cast<int64_t>(bytes.size())) {
                Printer.captured += bytes.substr(0, static_cast<size_t>(std::max<int64_t>(room, 0)));
                return false;
            }
        }
        Printer.captured += bytes;
        return true;
    }
    return SpoolerSend(bytes);
}

void CapturePrinter(bool on, bool ready, int64_t failAfter) {
    Printer.capturing = on;
    Printer.captureReady = ready;
    Printer.captureFailAfter = failAfter;
    Printer.captured.clear();
}

const std::string& CapturedPrinterText() { return Printer.captured; }

bool FloppyReady(int) { return false; }

}  // namespace dos
