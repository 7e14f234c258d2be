// Changes told by inotify: one instance for the whole run (taking an instance down makes the
// system wait for its readers, a noticeable pause), each watch a few of its watches: the
// directories of its files and the files themselves, its events sorted by what they are about.
#include "platform/change_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"

namespace dos {

namespace {

struct Watch {
    std::vector<int> directories, files;  // the system's watches
    std::vector<std::string> names;       // upper-cased: a file the game writes anew in another case counts
    std::vector<std::string> paths;       // the files' host paths, watched again once made anew
    bool changed = false;                 // told since the last TakeChanges
};
std::map<int, Watch> Watches;
int NextWatch = 0;
int Instance = -2;  // the inotify instance: -1 where there is none, -2 not made yet
std::map<int, int> Uses;  // how many watches use each of the system's watches
bool NoChanges = false;   // TellNoChanges
bool Listings = false;    // WatchListings

// The directory tells of names made, removed and renamed; each file of what is written into it.
// Changes to the directory's files themselves are asked of the files alone: a directory watch
// that asked for them would mark every name the system holds of a directory (100,000 in a big
// one) as it is made.
constexpr uint32_t kDirectoryEvents =
    IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

int Add(const std::string& path, uint32_t events) {
    const int wd = ::inotify_add_watch(Instance, path.c_str(), events);
    if (wd >= 0) ++Uses[wd];
    return wd;
}

void Drop(int wd) {
    const auto it = Uses.find(wd);
    if (it == Uses.end()) return;
    if (--it->second == 0) {
        ::inotify_rm_watch(Instance, wd);
        Uses.erase(it);
    }
}

// Watches each file as it is now (one that is missing is seen by its directory when it is made).
void WatchEachFile(Watch& w) {
    for (int wd : w.files) Drop(wd);
    w.files.clear();
    for (const std::string& path : w.paths)
        if (const int wd = Add(path, kFileEvents); wd >= 0) w.files.push_back(wd);
}

// Sorts the events that have come to the watches they are about.
void ReadEvents() {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(Instance, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const std::string name = event.len > 0 ? std::string(buffer + at + sizeof event) : std::string();
            at += static_cast<ssize_t>(sizeof event + event.len);
            const std::string upper = text::Upper(name.c_str());
            for (auto& [id, w] : Watches) {
                if ((event.mask & IN_Q_OVERFLOW) != 0) {  // events lost: anything may have changed
                    w.changed = true;
                    continue;
                }
                const bool directory = std::find(w.directories.begin(), w.directories.end(), event.wd) != w.directories.end();
                const bool file = std::find(w.files.begin(), w.files.end(), event.wd) != w.files.end();
                if (file || (directory && (name.empty() || std::find(w.names.begin(), w.names.end(), upper) != w.names.end())))
                    w.changed = true;
            }
        }
    }
}

}  // namespace

void TellNoChanges(bool none) { NoChanges = none; }
bool ChangesAreTold() { return !NoChanges; }
void WatchListings(bool on) { Listings = on; }
bool ListingsAreWatched() { return Listings; }

int WatchFiles(const std::vector<std::string>& names) {
    if (NoChanges) return -1;
    if (Instance == -2) Instance = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Instance < 0) return -1;
    Watch w;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        const std::string host = HostPath(name);
        const int wd = Add(HostDirOf(host), kDirectoryEvents);
        if (wd < 0) {
            for (int d : w.directories) Drop(d);
            return -1;
        }
        w.directories.push_back(wd);
        w.names.push_back(text::Upper(HostBaseOf(host)));
        w.paths.push_back(host);
    }
    WatchEachFile(w);
    // What came before the watch began is not about it.
    ReadEvents();
    Watches[NextWatch] = w;
    return NextWatch++;
}

intptr_t WatchWaitHandle(int watch) { return Watches.count(watch) != 0 ? Instance : -1; }

bool TakeChanges(int watch) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return false;
    ReadEvents();
    const bool changed = it->second.changed;
    it->second.changed = false;
    // A file made anew (renamed over, or made after it was missing) is another one to watch.
    if (changed) WatchEachFile(it->second);
    return changed;
}

bool WaitForChanges(int watch, int milliseconds) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return false;
    pollfd p{Instance, POLLIN, 0};
    for (;;) {
        ReadEvents();
        if (it->second.changed) return true;
        const int r = ::poll(&p, 1, milliseconds);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        ReadEvents();
        if (it->second.changed) return true;
        // Events about other watches only: wait on, for the time given (anew, as a bound).
    }
}

void EndWatch(int watch) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return;
    for (int wd : it->second.directories) Drop(wd);
    for (int wd : it->second.files) Drop(wd);
    Watches.erase(it);
}

}  // namespace dos
