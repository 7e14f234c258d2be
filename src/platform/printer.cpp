// The printer as the system print spooler's default destination (CUPS's lpstat and lp).
#include "platform/dos.h"
#include "platform/process.h"
#include "platform/system.h"

namespace dos {

namespace {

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

bool SpoolerReady() {
    std::string out;
    if (RunSpooler({"lpstat", "-d"}, nullptr, &out) != 0) return false;
    return out.find("system default destination:") != std::string::npos &&
           out.find("no system default destination") == std::string::npos;
}

bool SpoolerSend(const std::string& bytes) { return RunSpooler({"lp", "-s", "-o", "raw"}, &bytes, nullptr) == 0; }

}  // namespace dos
