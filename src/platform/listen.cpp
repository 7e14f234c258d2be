// Listening sockets and the wait for an end signal, for the live card server.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/host.h"

namespace dos {

// Opens TCP listening sockets on numeric addresses, finds an IPv4 address for other machines to
// use, and turns end signals into an exit status. HoldEndSignals has to run before other threads
// start, because a new thread inherits the signal mask, and before WaitForEndSignal, which
// collects signals that the block leaves pending. Both take their set from EndSignals, so what is
// blocked and what is waited for agree.
bool CanListen() { return true; }

int OpenListener(const std::string& address, int port, int& boundPort, int& error) {
    sockaddr_storage where{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&where);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&where);
    // Both parses write into the same zeroed storage, and the family set on a match later picks
    // the socket's type. A host name such as "localhost" matches neither and gives EINVAL.
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        length = sizeof *v6;
    } else {
        error = EINVAL;
        return -1;
    }
    const int s = socket(where.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        error = errno;
        return -1;
    }
    const int on = 1;
    // A port left in TIME_WAIT by the last run is taken again at once; one in use is not.
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Keeps "::" to IPv6, so an IPv4 socket can hold the same port.
    if (where.ss_family == AF_INET6) setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    if (bind(s, reinterpret_cast<sockaddr*>(&where), length) != 0 || listen(s, 64) != 0) {
        // Saved before close, which may change errno.
        error = errno;
        close(s);
        return -1;
    }
    // For port 0 the system picks the number, so it is read back from the socket.
    sockaddr_storage got{};
    socklen_t gotLength = sizeof got;
    getsockname(s, reinterpret_cast<sockaddr*>(&got), &gotLength);
    boundPort = ntohs(got.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&got)->sin6_port
                                                : reinterpret_cast<sockaddr_in*>(&got)->sin_port);
    return s;
}

void CloseListener(int socket) {
    if (socket >= 0) close(socket);
}

std::string NetworkAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "";
    std::string found;
    for (ifaddrs* i = list; i && found.empty(); i = i->ifa_next) {
        // An interface may have no address, so the null test comes first.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP) ||
            (i->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = "";
        if (inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

namespace {
sigset_t EndSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
    return set;
}
}  // namespace

void HoldEndSignals() {
    const sigset_t set = EndSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int WaitForEndSignal(int ms) {
    const sigset_t set = EndSignals();
    // Nanoseconds must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    timespec wait{ms / 1000, (ms % 1000) * 1000000L};
    const int sig = sigtimedwait(&set, nullptr, &wait);
    // A timeout and an interruption by another signal's handler both end here, so -1 can come
    // early.
    if (sig < 0) return -1;
    return sig == SIGHUP ? 128 + SIGHUP : 0;
}

}  // namespace dos
