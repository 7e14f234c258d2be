// File and directory utilities for backup and restore: drive and directory services, the file
// specification parser and the copy operation with its "Copying Files" window.
//
// Paths are DOS texts ("C:\DIR\FILE", "\DIR", "DIR/FILE"); either separator is accepted. The
// only drive is C; A and B are floppy drives that are never ready; other letters do not exist.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FileUtilsState {
    int FileErrorCode = 0;  // 0, a DOS code after a directory change, or a table number
    std::vector<std::string> MatchedNames;
    int CopyWindowRow = 1;
    int FilesNotCopied = 0;     // files that copies tried or were refused for, since the count was set to 0
    bool FailureShown = false;  // the last CopyFiles wrote the failure it returned into the copy window
    bool SourcesInside = false;  // a source that is a link must lead to a file inside its directory
};
extern FileUtilsState Files;
void ResetFileUtils();

constexpr int CopyWindowLimit = 15;
constexpr int CopyWindow = 17;

// Error numbers of the copy operations.
namespace copy_error {
constexpr int FileNotFound = 53, DeviceIo = 57, FileExists = 58, DiskFull = 61, BadFileName = 64,
              TooManyFiles = 67, DeviceUnavailable = 68, PermissionDenied = 70, DiskNotReady = 71,
              PathFileAccess = 75, PathNotFound = 76;
constexpr int WildcardDestination = 93;  // not in the message table
// A destination that is a link leading out of its directory, or nowhere: never written through.
constexpr int LinkLeadsOut = 101, LinkLeadsNowhere = 102;
// A source that is a link leading out of its directory, refused while SourcesInside is set.
constexpr int SourceLinkLeadsOut = 103;
}  // namespace copy_error

// The copy error number for an operating-system error (errno).
int ErrorNumberOf(int err);

char CurrentDrive();
// False for a drive that cannot be selected (every letter but C).
bool SelectDrive(const std::string& letter);
std::string CurrentPath();
// Changes the current directory (selecting the path's drive first); 0 or the DOS error code
// (3 path not found, 5 access denied, 15 invalid drive), also kept in FileErrorCode.
int ChangeDirectory(std::string& path);
// Free bytes on the drive, -1 for a drive that does not exist.
int64_t FreeSpace(const std::string& letter);
// Free bytes on the file system that holds the directory; -1 when it cannot be asked.
int64_t FreeSpaceAt(const std::string& dosDirectory);
std::string StripBlanks(const std::string& s);
bool IsDirectory(std::string& path);
bool IsValidFileName(const std::string& name);

enum class SpecResult { OK, Wildcard, NoFile, PathNotFound };
struct FileSpecParts {
    std::string directory;  // always ends in "\"
    std::string file;
    SpecResult result = SpecResult::OK;
};
FileSpecParts ParseFileSpec(std::string& spec);

// Fills MatchedNames with the plain files matching the file pattern; returns their count.
int ListMatches(const std::string& spec);

// Copies one file or every file matching a "*" pattern into the destination (a directory or a
// file name); 0 on success or the error number. A file that fails is told in the copy window
// (its message, then its name, or the destination's for a refused link), counted in
// FilesNotCopied, and the other matches are still tried. Afterwards source holds the full name
// of the last file that failed, else of the last file tried, and destination that of its
// destination. A destination that is refused before any copy counts the files it kept back.
int CopyFiles(std::string& source, std::string& destination);

// Writes the message of an error number into the copy window.
void ShowCopyError(int errorNumber);

// The copy window: opened when it is not, with its first row next.
void OpenCopyWindow();
// Writes a line at a column of the copy window's current row (cut in its middle when wider than
// the window) and advances the row, blanking the window after row 14.
void CopyWindowLine(const std::string& text, int col);
// The text cut in its middle with "..." to at most width characters.
std::string CutMiddle(const std::string& text, size_t width);
// A path shortened to at most width characters by "..." in place of the start of its directory
// part; the file name is never cut.
std::string ShortPath(const std::string& path, size_t width);
// "Copying SOURCE to DESTINATION" in at most width characters: the directory parts of the two
// paths are shortened, the room shared between them, never a file name.
std::string CopyingLine(const std::string& source, const std::string& destination, size_t width);
// A file's name (a DOS path) at column 4 of the copy window as this system writes it, shortened
// to the window.
void CopyWindowName(const std::string& path);
