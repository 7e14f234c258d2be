// Listening sockets and the end signals on Windows: not yet, tankplot-report has no server
// there.
#include <cerrno>

#include "platform/host.h"

namespace dos {

bool CanListen() { return false; }

int OpenListener(const std::string&, int, int&, int& error) {
    error = ENOSYS;
    return -1;
}

void CloseListener(int) {}

std::string NetworkAddress() { return ""; }

void HoldEndSignals() {}

int WaitForEndSignal(int) { return 0; }

}  // namespace dos
