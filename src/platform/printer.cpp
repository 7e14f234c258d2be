// The printer as the system print spooler's default destination (CUPS's lpstat and lp).
#include <algorithm>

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

std::string NoDestinationMessage() {
    return "No default printer: choose one with lpoptions -d NAME, or make a PDF with tankplot-report --pdf";
}

PrinterState SpoolerState(std::string& why) {
    // Without lp nothing could be sent, whatever lpstat says.
    std::string out;
    const int status = FindOnPath("lp").empty() ? -1 : RunSpooler({"lpstat", "-d"}, nullptr, &out);
    if (status == -1) {
        why = NoSpoolerMessage();
        return PrinterState::NoSpooler;
    }
    if (status == 0 && out.find("no system default destination") != std::string::npos) {
        why = NoDestinationMessage();
        return PrinterState::NoDestination;
    }
    const std::string label = "system default destination:";
    const size_t at = out.find(label);
    if (status != 0 || at == std::string::npos) return PrinterState::NotReady;  // a spooler that cannot answer now
    std::string name = out.substr(at + label.size());
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(std::min(name.size(), name.find_first_of(" \t\r\n")));
    if (name.empty()) return PrinterState::NotReady;
    // The spooler has just answered, so a destination it cannot report on is one it does not have.
    std::string printer, accepting;
    if (RunSpooler({"lpstat", "-p", name}, nullptr, &printer) != 0) {
        why = NoDestinationMessage();
        return PrinterState::NoDestination;
    }
    if (printer.find(" disabled") != std::string::npos) return PrinterState::NotReady;
    if (RunSpooler({"lpstat", "-a", name}, nullptr, &accepting) == 0 &&
        accepting.find("not accepting") != std::string::npos)
        return PrinterState::NotReady;
    return PrinterState::Ready;
}

bool SpoolerSend(const std::string& bytes) { return RunSpooler({"lp", "-s", "-o", "raw"}, &bytes, nullptr) == 0; }

}  // namespace dos
