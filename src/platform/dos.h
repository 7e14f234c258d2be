// The DOS services as seen from Linux.
//
// The program sees its directory as DOS would: names that fit 8.3, shown upper-cased; a bare
// name opens the file whatever its case on disk (an exact match first); DOS wildcards match
// case-insensitively. Paths built with "\" are joined with "/" for the operating system; a
// typed path may use either. There are no drive letters: the current drive is C, floppy
// drives A and B are never ready, another letter cannot be selected.
#pragma once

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
bool ChangeDir(const std::string& dosPath);  // false when it is no directory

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
const std::string& StuffedText();
// Runs the stuffed text the way DOS would and returns its exit status (0 when there was
// none). Called by the terminal backend at program end.
int RunStuffedText();
// The program that the first word of a command names, as DOS would find it: in the current
// directory in any letter case (bare name, then .COM, .EXE, .BAT), then on the PATH (as given,
// then lower-cased). Empty when there is none.
std::string FindCommand(const std::string& word);

// The printer (LPT1). On Linux a job goes to the system print spooler's default destination.
bool PrinterReady();
// Sends the bytes of one printout as one job; false on a printer fault.
bool PrinterSend(const std::string& bytes);
// Tests capture the printer stream instead of printing: while capturing, PrinterReady answers
// `ready` and PrinterSend appends to the captured text (or fails when `failAfter` bytes have
// gone out, to imitate a fault mid-print; -1 never fails).
void CapturePrinter(bool on, bool ready = true, int64_t failAfter = -1);
const std::string& CapturedPrinterText();

// The floppy test: drive 0 is A, 1 is B. Never ready on Linux.
bool FloppyReady(int drive);

// Writes a file so that a crash never leaves a mix of old and new: a temporary file in the same
// directory, flushed, then renamed over the old one. The name is resolved like any other
// (an existing file of another case is reused). False when it cannot be written.
bool WriteFileAtomic(const std::string& name, const std::string& bytes);
// Reads a whole file; false when it cannot be opened.
bool ReadFile(const std::string& name, std::string& bytes);
// Deletes a file when it exists; true when it is gone afterwards.
bool DeleteFile(const std::string& name);

// Back to the start: empty keyboard buffer, no printer capture, the system clock.
void ResetDos();

}  // namespace dos
