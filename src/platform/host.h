// The operating system as the program meets it: host paths as they are ("/" only, no
// letter-case lookup; on Windows "\" is a separator too and "/" is written), what a path
// names, plain files opened for reading, directories and whole directory trees, and where this
// program itself lies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace dos {

// A name inside a directory ("dir/name"; the name alone when dir is empty).
std::string JoinHostPath(const std::string& dir, const std::string& name);
// The directory part of a host path: "." when it has none, "/" for a file in the root.
std::string HostDirOf(const std::string& hostPath);
// The last part of a host path (empty when it ends in "/").
std::string HostBaseOf(const std::string& hostPath);
// The path from the root, "." and ".." taken away by name (links are not followed); it ends
// in "/" when the path named a directory by "/", "." or "..".
std::string AbsoluteHostPath(const std::string& hostPath);

// The names in a directory (no "." or "..") that `keep` takes, from the listing of the
// directory as it is now.
std::vector<std::string> HostEntriesWhere(const std::string& hostDir, bool (*keep)(const std::string& name));

// The current directory as a host path; empty when the system cannot tell.
std::string CurrentHostDir();
bool ChangeHostDir(const std::string& hostPath);
// This program's own file; empty when the system cannot tell.
std::string ExecutablePath();

// The command line's words as UTF-8 (Windows hands main the ANSI code page's; elsewhere they
// stay as they are). The words live for the rest of the run.
void Utf8Arguments(int& argc, char**& argv);

// Whether standard output is a terminal.
bool OutputIsTerminal();

// What a host path names, symbolic links followed. Missing: nothing of that name, or a part
// of the path is no directory. Unreadable: the system does not tell (errno says why).
enum class FileKind { Missing, Regular, Directory, Other, Unreadable };
FileKind HostFileKind(const std::string& hostPath);
// Whether a host path lies in a directory or below it once every symbolic link on the way is
// followed (the directory may itself be reached through one). A name that does not exist is
// judged by the directory it would be made in; a directory that does not exist holds nothing.
bool IsInsideDirectory(const std::string& hostPath, const std::string& hostDir);
// True when anything has that name, a symbolic link whether or not it leads anywhere.
bool HostEntryExists(const std::string& hostPath);
// Whether this program may read the file, or enter the directory.
bool CanRead(const std::string& hostPath);
bool CanEnter(const std::string& hostPath);

// A plain file open for reading; closed when the object goes.
struct InputFile {
    int fd = -1;
    int64_t size = 0;
    unsigned mode = 0;  // its permissions
    int64_t accessedNs = 0, modifiedNs = 0;
    int error = 0;  // errno of the failure
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();
};
// Opens a plain file without ever waiting: a FIFO, a device or a directory named like a file
// is no file here (error ENOENT) and is never waited on. False with error set.
bool OpenForReading(const std::string& hostPath, InputFile& file);
// Reads up to `count` bytes, fewer only at the end of the file; -1 (error set) on a failure.
int64_t ReadUpTo(InputFile& file, char* data, size_t count);
// The replacement gets the file's access and modification times; false (error set in `to`).
bool CopyTimes(const InputFile& from, Replacement& to);

// Free bytes for this program on the file system that holds a directory; -1 when the system
// cannot tell.
int64_t FreeSpaceOf(const std::string& hostDir);
// Whether an errno value says that the disk (or the user's share of it) is full.
bool IsOutOfSpace(int error);

// The replace-by-rename writer of dos.h for a host path taken as it is (no letter-case lookup,
// "\" is no separator).
bool BeginReplaceHost(const std::string& hostPath, Replacement& r);

// The names a directory holds, "." and ".." left out, in the system's order; 0 or errno.
int ListHostDir(const std::string& dir, std::vector<std::string>& names);
// Makes a directory and the missing ones above it; 0 or errno.
int MakeHostDirectories(const std::string& hostPath);
// Whether a directory holds anything; 0 or errno (then `empty` is false).
int IsEmptyDirectory(const std::string& hostPath, bool& empty);
// Copies what the directory `from` holds, directories and files (a link copied as what it
// leads to), into the existing directory `to`; a file keeps its permissions, a directory
// those the umask leaves of its own. 0 or errno (EINVAL for a FIFO or device, which is never
// opened); after a failure nothing it made is left (a file it replaced stays, with the new
// bytes).
int CopyTree(const std::string& from, const std::string& to);
// Removes a file, or a directory with all it holds (links are removed, not followed).
void RemoveTree(const std::string& hostPath);

// Whether this system's build loads shared modules at all.
bool CanLoadModules();
// Loads a shared module for the rest of the run; nullptr with `why` set when it cannot be.
void* LoadModule(const std::string& hostPath, std::string& why);
// The address of a function the module exports; nullptr when it has none of that name.
void* ModuleSymbol(void* module, const char* name);

// A TCP socket bound to a numeric IPv4 or IPv6 address and a port (0: any free one) and
// listening, closed on exec; -1 with the errno in `error` when it cannot be. `boundPort` gets
// the port it has.
int OpenListener(const std::string& address, int port, int& boundPort, int& error);
// Whether this build can listen at all (the Windows one cannot yet).
bool CanListen();
// Closes a socket of OpenListener's.
void CloseListener(int socket);
// An address by which other machines of the network may reach this one: the first IPv4
// address of an interface that is up and no loopback; empty when there is none.
std::string NetworkAddress();
// The end signals (Ctrl-C, SIGTERM, a closed terminal) are held from now on, also in the
// threads started later, so that only WaitForEndSignal takes them.
void HoldEndSignals();
// Waits up to ms milliseconds for an end signal: -1 when none came, otherwise the exit status
// it asks for (0 for Ctrl-C or SIGTERM, 129 for a closed terminal).
int WaitForEndSignal(int ms);

}  // namespace dos
