// Changes told by inotify: each watch is one inotify instance on the directories of its files,
// its events sorted by the name they are about.
#include "platform/change_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"

namespace dos {

namespace {

struct Watch {
    int fd = -1;
    std::vector<std::string> names;  // upper-cased: a file the game writes anew in another case counts
    std::vector<std::string> files;  // their host paths, whose own watches follow a file made anew
};
std::map<int, Watch> Watches;
int NextWatch = 0;
bool NoChanges = false;  // TellNoChanges
bool Listings = false;   // WatchListings

// The directory tells of names made, removed and renamed; each file of what is written into it.
// Changes to the directory's files themselves are asked of the files alone: a directory watch
// that asked for them would mark every name the system holds of a directory (100,000 in a big
// one) as it is made.
constexpr uint32_t kDirectoryEvents =
    IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

// Watches each file as it is now (one that is missing is seen by its directory when it is made).
void WatchEachFile(const Watch& w) {
    for (const std::string& file : w.files) ::inotify_add_watch(w.fd, file.c_str(), kFileEvents);
}

}  // namespace

void TellNoChanges(bool none) { NoChanges = none; }
bool ChangesAreTold() { return !NoChanges; }
void WatchListings(bool on) { Listings = on; }
bool ListingsAreWatched() { return Listings; }

int WatchFiles(const std::vector<std::string>& names) {
    if (NoChanges) return -1;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return -1;
    Watch w;
    w.fd = fd;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        const std::string host = HostPath(name);
        if (::inotify_add_watch(fd, HostDirOf(host).c_str(), kDirectoryEvents) < 0) {
            ::close(fd);
            return -1;
        }
        w.names.push_back(text::Upper(HostBaseOf(host)));
        w.files.push_back(host);
    }
    WatchEachFile(w);
    Watches[NextWatch] = w;
    return NextWatch++;
}

intptr_t WatchWaitHandle(int watch) {
    const auto it = Watches.find(watch);
    return it == Watches.end() ? -1 : it->second.fd;
}

bool TakeChanges(int watch) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return false;
    bool changed = false;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(it->second.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const std::string name = event.len > 0 ? std::string(buffer + at + sizeof event) : std::string();
            at += static_cast<ssize_t>(sizeof event + event.len);
            // Events lost, about a watched file itself, or about the directory: the files may
            // have changed.
            if ((event.mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0 || name.empty()) {
                changed = true;
                continue;
            }
            const std::string upper = text::Upper(name.c_str());
            for (const std::string& watched : it->second.names) changed = changed || upper == watched;
        }
    }
    // A file made anew (renamed over, or made after it was missing) is another one to watch.
    if (changed) WatchEachFile(it->second);
    return changed;
}

bool WaitForChanges(int watch, int milliseconds) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return false;
    pollfd p{it->second.fd, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, milliseconds);
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}

void EndWatch(int watch) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return;
    ::close(it->second.fd);
    Watches.erase(it);
}

}  // namespace dos
