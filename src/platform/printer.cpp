// The printer (LPT1) as the system print spooler's default destination, and the floppy test.
#include <algorithm>

#include "platform/dos.h"
#include "platform/process.h"

namespace dos {

namespace {

struct PrinterState {
    bool capturing = false;
    bool captureReady = true;
    int64_t captureFailAfter = -1;
    std::string captured;
};
PrinterState Printer;

// Runs a spooler command found on the PATH; its exit status, or -1.
int RunSpooler(const std::vector<std::string>& args, const std::string* input, std::string* output) {
    const std::string path = FindOnPath(args[0]);
    if (path.empty()) return -1;
    SpawnOptions how;
    how.input = input;
    how.output = output;
    return Spawn(path, args, how);
}

}  // namespace

bool PrinterReady() {
    if (Printer.capturing) return Printer.captureReady;
    std::string out;
    if (RunSpooler({"lpstat", "-d"}, nullptr, &out) != 0) return false;
    return out.find("system default destination:") != std::string::npos &&
           out.find("no system default destination") == std::string::npos;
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
    return RunSpooler({"lp", "-s", "-o", "raw"}, &bytes, nullptr) == 0;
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
