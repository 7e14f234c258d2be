// Changes told by Windows: one change notification for each directory of the watched files
// (names, sizes and last writes). Windows does not say which file changed, so any change in
// those directories counts; the caller compares the files themselves.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <map>

#include "platform/change_watch.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/win32.h"

namespace dos {

namespace {

// The handles of each watch, one per directory; a waiter that takes one handle waits on the
// first (a mission's files share their directory).
std::map<int, std::vector<HANDLE>> Watches;
int NextWatch = 0;
bool NoChanges = false;  // TellNoChanges
bool Listings = false;   // WatchListings

constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

void CloseAll(std::vector<HANDLE>& handles) {
    for (HANDLE h : handles) FindCloseChangeNotification(h);
    handles.clear();
}

}  // namespace

void TellNoChanges(bool none) { NoChanges = none; }
bool ChangesAreTold() { return !NoChanges; }
void WatchListings(bool on) { Listings = on; }
bool ListingsAreWatched() { return Listings; }

int WatchFiles(const std::vector<std::string>& names) {
    if (NoChanges) return -1;
    std::vector<HANDLE> handles;
    std::vector<std::string> dirs;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        const std::string dir = HostDirOf(HostPath(name));
        bool seen = false;
        for (const std::string& d : dirs) seen = seen || d == dir;
        if (seen) continue;
        dirs.push_back(dir);
        HANDLE h = FindFirstChangeNotificationW(win32::WidePath(dir).c_str(), FALSE, kChanges);
        if (h == INVALID_HANDLE_VALUE) {
            CloseAll(handles);
            return -1;
        }
        handles.push_back(h);
    }
    if (handles.empty()) return -1;
    Watches[NextWatch] = handles;
    return NextWatch++;
}

intptr_t WatchWaitHandle(int watch) {
    const auto it = Watches.find(watch);
    return it == Watches.end() ? -1 : reinterpret_cast<intptr_t>(it->second.front());
}

bool TakeChanges(int watch) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return false;
    bool changed = false;
    for (HANDLE h : it->second)
        if (WaitForSingleObject(h, 0) == WAIT_OBJECT_0) {
            changed = true;
            FindNextChangeNotification(h);
        }
    return changed;
}

bool WaitForChanges(int watch, int milliseconds) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return false;
    const DWORD count = static_cast<DWORD>(it->second.size());
    const DWORD r = WaitForMultipleObjects(count, it->second.data(), FALSE,
                                           milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds));
    return r < WAIT_OBJECT_0 + count;
}

void EndWatch(int watch) {
    const auto it = Watches.find(watch);
    if (it == Watches.end()) return;
    CloseAll(it->second);
    Watches.erase(it);
}

}  // namespace dos
