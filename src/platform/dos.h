// The DOS services as seen from Linux.
//
// The program sees its directory as DOS would: names that fit 8.3, shown upper-cased; a bare
// name opens the file whatever its case on disk (an exact match first); DOS wildcards match
// case-insensitively. Paths built with "\" are joined with "/" for the operating system; a
// typed path may use either. There are no drive letters: the current drive is C, floppy
// drives A and B are never ready, another letter cannot be selected.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace dos {

struct DirEntry {
    std::string name;      // 8.3 name as DOS shows it, upper-cased ("SQUAD1.CAM")
    std::string hostPath;  // the path that opens it on this system
    int64_t size = 0;
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;  // modification time
    bool directory = false;
    bool readOnly = false;
    bool hidden = false;  // names starting with "." are hidden
};

// True when name (no directory part) is a valid DOS 8.3 name: at most 8 characters, an
// optional dot and at most 3 more, none of the characters DOS refuses.
bool Is83(const std::string& name);

// DOS wildcard match of an 8.3 name against a pattern ("SQUAD?.CAM", "*.?FM", "s*.tmp"),
// case-insensitive. A name that is not 8.3 never matches.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// A DOS path ("C:\DIR\FILE", "\DIR\FILE", "DIR/FILE", "FILE") as a host path. "C:" maps to
// nothing (the host root stays where CURDIR put it); each component is looked up
// case-insensitively (exact match first) so that existing files are found whatever their case;
// components that do not exist keep the case given.
std::string HostPath(const std::string& dosPath);

// The entries matching a specification: a directory part (either separator) and a last
// component that may hold wildcards. attrLetters as DIRLIST takes them ("AHSROL": archive,
// hidden, system, read-only; "D" adds directories). Directory order is sorted by name so
// that listings are repeatable.
std::vector<DirEntry> FindFiles(const std::string& spec, bool includeHidden = true,
                                bool includeDirectories = false);

// True when a plain file of that name exists (find-first with read-only, hidden, system and
// archive). Bare names are looked up in the current directory, case-insensitively.
bool FileExists(const std::string& name);

// Size in bytes, or -1 when the file does not exist.
int64_t FileSize(const std::string& name);

// What tells that a file was written: whether it is there, its size, its modification time
// and which file it is (a file replaced by rename is another one).
struct FileStamp {
    bool exists = false;
    int64_t size = -1;
    int64_t modifiedNs = 0;
    uint64_t device = 0, inode = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& name);

// Current directory in DOS form: "C:" followed by the host path with "/" turned into "\"
// ("C:\home\pilot\falcon3"). The case is kept, so it maps back to the same directory.
std::string CurrentDir();
// False when it is no directory of drive C, errno saying why.
bool ChangeDir(const std::string& dosPath);

// Paths as this system writes them, for the player to read and to type. On Linux a DOS path of
// drive C is the host path ("C:\home\pilot\BACKUP" is "/home/pilot/BACKUP", "BK\SUB" is
// "BK/SUB"); a path of another drive stays as it is.
std::string SystemPath(const std::string& dosPath);
// A path typed as this system writes it, as the DOS path from the root that the file services
// take: on Linux "/mnt/backups", "~/falcon-backup" (the home directory), or one relative to the
// current directory ("b" is the folder b), "\" taken like "/". False, dosPath untouched, for
// a text in DOS's own form, which begins with a drive letter and ":".
bool FromSystemPath(const std::string& typed, std::string& dosPath);

struct DateTime {
    int year, month, day, hour, minute, second;
};
DateTime Now();  // tests may set a fixed clock with SetClock
void SetClock(const DateTime* fixed);
std::string DateMmDdYyyy(const DateTime& t);  // "12-20-2026"
std::string TimeHhMm(const DateTime& t);      // "21:05"

// The keyboard buffer: what the program leaves in it runs after the program ends, after the
// terminal is restored. Replaces earlier text.
void StuffKeyboard(const std::string& text);
// The stuffed text runs on behalf of this program and comes back into it (the batch file that
// runs the game): the directory lock stays held while it runs. Cleared by StuffKeyboard.
void KeepDirectoryForStuffedText();
// The stuffed text names a batch file that this program has just written (TANKTEMP.BAT, typed
// as "TankTemp"): the lines written run, never the file read back by name nor a TANKTEMP.COM
// or .EXE that DOS's order would find first. A CALL of a word that `calls` names (in any case)
// runs that program (a host path, the file the program checked) in the emulator, never another
// that DOS's order would find first. Cleared by StuffKeyboard.
struct CalledProgram {
    std::string word;      // "Falcon3"
    std::string hostPath;  // the .EXE found for it
};
void StuffedTextRunsBatch(const std::string& name, const std::vector<std::string>& lines,
                          const std::vector<CalledProgram>& calls);
const std::string& StuffedText();
// Runs the stuffed text the way DOS would (the program that its first word names, see
// FindProgram, or the batch file named above) and returns its exit status (0 when there was
// none). Called by the terminal backend at program end.
int RunStuffedText();
// Clears the terminal the program ran in, once the window toolkit has let it go (nothing when
// the output is not a terminal).
void ClearConsole();

// The printer (LPT1). On Linux a job goes to the system print spooler's default destination.
// NoSpooler: there is no spooler to ask at all (its programs cannot be run); NoDestination: the
// spooler answers but has no default destination, or names one it does not have. No readying
// of a printer mends either; `why` then holds the one line that tells the player what to do.
// A destination that is stopped or not accepting jobs is NotReady.
enum class PrinterState { Ready, NotReady, NoSpooler, NoDestination };
PrinterState CheckPrinter(std::string& why);
bool PrinterReady();  // CheckPrinter says Ready
// Sends the bytes of one printout as one job; false on a printer fault.
bool PrinterSend(const std::string& bytes);
// Tests capture the printer stream instead of printing: while capturing, PrinterReady answers
// `ready` and PrinterSend appends to the captured text (or fails when `failAfter` bytes have
// gone out, to imitate a fault mid-print; -1 never fails).
void CapturePrinter(bool on, bool ready = true, int64_t failAfter = -1);
// Captures with CheckPrinter answering `state` (NoSpooler with the system's own line).
void CapturePrinter(PrinterState state);
const std::string& CapturedPrinterText();

// The floppy test: drive 0 is A, 1 is B. Never ready on Linux; on Windows ready when the
// drive is there and answers.
bool FloppyReady(int drive);

// Drives. On Linux the one drive is C: A and B are never ready and no other letter can be
// selected. On Windows the letters are the system's own drives.
char CurrentDriveLetter();
// Whether the drive is there and answers (on Linux only C).
bool HasDrive(char letter);
// Selects a drive as DOS's select-drive call does. False when the letter cannot be selected
// at all (every letter but C on Linux); on Windows any letter is taken, and a drive that is
// missing or not ready stays unselected, so that the change of directory that follows fails.
bool SelectDriveLetter(char letter);

// A DOS device name as a path component: CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9,
// CONIN$ or CONOUT$, in any case, with any extension ("AUX.TXT") or trailing blanks.
bool IsDeviceName(const std::string& component);
// True when a component of the path is a device name where the system opens such names as
// the device (Windows); never on Linux, where they are plain names.
bool NamesDevice(const std::string& path);

// DOS's read-only attribute as Linux shows it: no write bit for anyone (the owner's rights
// do not matter; root is refused too).
bool IsReadOnlyMode(unsigned mode);

// Replace-by-rename: the bytes go to a temporary file beside the file (".NAME.tankplot.xxxxxx"), which
// replaces it only when complete and synced, so a crash never leaves a mix of old and new. A
// symbolic link is written through only when it leads to a file inside the directory its name
// is in (or below it, links followed; that directory may itself be reached through a link): the
// temporary file goes beside the link's target and is renamed over the target. The directory
// checked is the one written in: it is held from the check to the rename, so a directory
// swapped for a link meanwhile refuses the write instead of leading it elsewhere. A link that leads
// out of that directory, or to nothing, is refused and nothing is written. The name is resolved
// like any other (an existing file of another case is reused). A read-only file, a directory or
// another kind of file is never replaced. What an earlier write of the same file left when it
// was killed is removed first.
struct Replacement {
    std::string target;      // host path of the file replaced (a link's target)
    std::string temp;        // host path of the temporary file while it is written
    int fd = -1;             // the temporary file
    unsigned mode = 0;       // the permissions it gets: the old file's, or 0666 less the umask
    bool replacing = false;  // a file of that name exists
    int64_t written = 0;     // bytes written so far
    int error = 0;           // errno of the first failure
    int dirFd = -1;            // Linux: the directory checked, held open until the rename
    std::string tempName;      // Linux: the temporary file's name in that directory
    void* dirHandle = nullptr;  // Windows: the directory checked, held so that it stays where it is
    std::string checkedDir;     // Windows: its final path, which the temporary file must lie in
};
// The errors of a refused link (the writer gives these for nothing else).
constexpr int kLinkLeadsOut = EXDEV;
constexpr int kLinkLeadsNowhere = ENOLINK;
// False, with error set (EACCES for a read-only or special file, EISDIR for a directory, one of
// the two above for a link), when the file cannot be replaced.
bool BeginReplace(const std::string& name, Replacement& r);
bool WriteReplace(Replacement& r, const char* data, size_t size);
// Syncs the complete file and renames it over the old one; false (nothing changed) on any failure.
bool CommitReplace(Replacement& r);
// Drops the temporary file; the old file stays as it was.
void AbandonReplace(Replacement& r);
// One replace-by-rename write of a whole file. False when it cannot be written, with the errno
// in `error` when one is given.
bool WriteFileAtomic(const std::string& name, const std::string& bytes, int* error = nullptr);
// What the player is told of a link refused by the writer: "NAME is a link that leads out of
// this directory" or "NAME is a link that leads nowhere"; empty for any other error.
std::string LinkRefusal(const std::string& name, int error);

// The steps of the writer, for a test to watch: each is told to the observer just before it is
// done, and an observer that answers an errno makes that step fail with it. None by default.
enum class ReplaceStep { Write, Times, Sync, Rename };
using ReplaceObserver = int (*)(ReplaceStep step);
void ObserveReplace(ReplaceObserver observer);

// Reads a whole file, or no more than its first maxBytes bytes when that is 0 or more; false
// when it cannot be opened or is no plain file (a FIFO or device is refused, never waited on).
bool ReadFile(const std::string& name, std::string& bytes, int64_t maxBytes = -1);
bool ReadHostFile(const std::string& hostPath, std::string& bytes, int64_t maxBytes = -1);
// The program's own files (the work file, a saved report, TANKPLOT.CFG) are read only where the
// writer would write them: a plain file, or a link to a file inside the directory its name is
// in. 0 for such a file (or none), else kLinkLeadsOut or kLinkLeadsNowhere.
int OwnFileRefusal(const std::string& hostPath);
// Reads such a file as ReadFile does, no more than maxBytes bytes; false with `error` set
// (a link refusal, or the errno of the failure).
bool ReadOwnFile(const std::string& name, std::string& bytes, int64_t maxBytes, int& error);
// Reads `count` bytes at a byte offset (from 0); false when the file holds fewer there.
bool ReadBytesAt(const std::string& name, int64_t offset, size_t count, std::string& bytes);
// Deletes a file when it exists; true when it is gone afterwards.
bool DeleteFile(const std::string& name);
// Makes a directory where the path names it; false (errno set) when it cannot.
bool MakeDirectory(const std::string& dosPath);

// One program per game directory: a lock on the current directory itself, held until the
// program ends (or UnlockCurrentDirectory). The system drops it when the process dies or
// execs another program. NotLocked: the file system gives no lock; the program runs without.
enum class LockResult { Locked, HeldElsewhere, NotLocked };
LockResult LockCurrentDirectory();
void UnlockCurrentDirectory();

// Back to the start: empty keyboard buffer, no printer capture, the system clock, no observer
// of the writer.
void ResetDos();

}  // namespace dos
