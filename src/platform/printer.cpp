// The printer as the system print spooler's default destination (CUPS's lpstat and lp).
#include "platform/dos.h"
#include "platform/process.h"
#include "platform/system.h"

namespace dos {

namespace {

// Runs a spooler command found on the PATH; its exit status, or -1 when it cannot be run.
int RunSpooler(const std::vector<std::string>& args, const std::string* input, std::string* output) {
    const std::string path = FindOnPath(args[0]);
    if (path.empty()) return -1;
    SpawnOptions how;
    how.input = input;
    how.output = output;
    return Spawn(path, args, how);
}

}  // namespace

std::string NoSpoolerMessage() {
    return "No print spooler: install cups-client, or make a PDF with tankplot-report --pdf";
}

PrinterState SpoolerState(std::string& why) {
    // Without lp nothing could be sent, whatever lpstat says.
    std::string out;
    const int status = FindOnPath("lp").empty() ? -1 : RunSpooler({"lpstat", "-d"}, nullptr, &out);
    if (status == -1) {
        why = NoSpoolerMessage();
        return PrinterState::NoSpooler;
    }
    const bool ready = status == 0 && out.find("system default destination:") != std::string::npos &&
                       out.find("no system default destination") == std::string::npos;
    return ready ? PrinterState::Ready : PrinterState::NotReady;
}

bool SpoolerSend(const std::string& bytes) { return RunSpooler({"lp", "-s", "-o", "raw"}, &bytes, nullptr) == 0; }

}  // namespace dos
