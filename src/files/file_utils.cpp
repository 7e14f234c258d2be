// File and directory utilities: drives, directories, the file-spec parser and the copy.
#include "files/file_utils.h"

#include <cerrno>
#include <cstring>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

FileUtilsState Files;
void ResetFileUtils() { Files = FileUtilsState{}; }

namespace {

constexpr size_t kBlock = 5000;

bool IsSep(char c) { return c == '\\' || c == '/'; }

char DriveOf(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return text::Upper(path.substr(0, 1))[0];
    return 0;
}

// Upper-cases the file part; the directory keeps its case, since Linux directory names may
// differ only in case. A specification that names a directory has no file part.
std::string UpperFilePart(const std::string& spec) {
    std::string whole = spec;
    if (!whole.empty() && IsDirectory(whole)) return spec;
    size_t cut = spec.find_last_of("\\/");
    size_t from = cut == std::string::npos ? (DriveOf(spec) ? 2 : 0) : cut + 1;
    std::string out = spec.substr(0, from) + text::Upper(spec.substr(from));
    if (DriveOf(out)) out[0] = DriveOf(out);
    return out;
}

std::string WithSep(std::string dir) {
    if (dir.empty() || !IsSep(dir.back())) dir += '\\';
    return dir;
}

// A directory as DOS writes it, whichever separator was typed: "\" throughout and the drive
// before a path from the root, so the copy window shows one form of path.
std::string DosForm(std::string dir) {
    for (char& c : dir)
        if (c == '/') c = '\\';
    if (!dir.empty() && dir[0] == '\\') dir = std::string(1, CurrentDrive()) + ":" + dir;
    return dir;
}

// Copies one file. The bytes go to a temporary file beside the destination, which replaces the
// destination only once its length is checked: an interrupted copy leaves the old file or the
// new one, never a part. Returns 0 or the error number.
int CopyOne(const std::string& source, const std::string& destination) {
    // Only a plain file is a file here: a FIFO or device named like a game file is not found,
    // and is never opened, so nothing waits on it. An empty file is copied as one.
    std::string srcHost = dos::HostPath(source);
    switch (dos::HostFileKind(srcHost)) {
        case dos::FileKind::Regular: break;
        case dos::FileKind::Unreadable: return ErrorNumberOf(errno);
        default: return copy_error::FileNotFound;
    }
    if (Files.SourcesInside && dos::OwnFileRefusal(srcHost) == dos::kLinkLeadsOut) return copy_error::SourceLinkLeadsOut;
    // Opened as a plain file once more: it may have been replaced since the check.
    dos::InputFile in;
    if (!dos::OpenForReading(srcHost, in))
        return in.error == ENOENT || in.error == ENOTDIR ? copy_error::FileNotFound : ErrorNumberOf(in.error);
    OpenCopyWindow();

    // The platform's replace-by-rename writer: it refuses a read-only destination or a
    // directory, writes through a symbolic link and removes what a killed copy left.
    dos::Replacement out;
    if (!dos::BeginReplace(destination, out)) return ErrorNumberOf(out.error);
    Files.FileErrorCode = 0;
    CopyWindowLine(CopyingLine(dos::SystemPath(source), dos::SystemPath(destination), 69), 2);

    const int64_t length = in.size;
    std::string block(kBlock, '\0');
    int64_t remaining = length;
    while (Files.FileErrorCode == 0 && remaining > 0) {
        size_t want = remaining >= static_cast<int64_t>(kBlock) ? kBlock : static_cast<size_t>(remaining);
        int64_t got = dos::ReadUpTo(in, block.data(), want);
        if (got < 0) Files.FileErrorCode = ErrorNumberOf(in.error);
        if (got <= 0) break;
        if (!dos::WriteReplace(out, block.data(), static_cast<size_t>(got)))
            Files.FileErrorCode = ErrorNumberOf(out.error);
        remaining -= got;
    }
    if (Files.FileErrorCode == 0 && !dos::CopyTimes(in, out)) Files.FileErrorCode = ErrorNumberOf(out.error);
    // DOS copies carry no read-only attribute: a replaced file keeps its own permissions and a
    // new one is writable, so the next backup or the game itself can write it again.
    if (!out.replacing) out.mode = (in.mode & 0777) | 0200;

    const bool whole = out.written >= length;
    if (whole && Files.FileErrorCode == 0) {
        if (dos::CommitReplace(out)) return 0;
        Files.FileErrorCode = ErrorNumberOf(out.error);
    } else {
        dos::AbandonReplace(out);
    }
    const int64_t available = dos::FreeSpaceOf(dos::HostDirOf(out.target));
    if (available >= 0 && available < length) Files.FileErrorCode = copy_error::DiskFull;
    // A short copy with nothing recorded is still a failure.
    if (Files.FileErrorCode == 0) Files.FileErrorCode = copy_error::DeviceIo;
    return Files.FileErrorCode;
}

}  // namespace

int ErrorNumberOf(int err) {
    if (dos::IsOutOfSpace(err)) return copy_error::DiskFull;
    switch (err) {
        case 0: return 0;
        case ENOENT: return copy_error::FileNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return copy_error::PermissionDenied;
        case ENOTDIR: return copy_error::PathNotFound;
        case EEXIST: return copy_error::FileExists;
        case EMFILE:
        case ENFILE: return copy_error::TooManyFiles;
        case EBUSY:
        case ETXTBSY: return 55;  // File Already Open
        case ENAMETOOLONG:
        case EINVAL: return copy_error::BadFileName;
        case EISDIR: return copy_error::PathFileAccess;
        case dos::kLinkLeadsOut: return copy_error::LinkLeadsOut;
        case dos::kLinkLeadsNowhere: return copy_error::LinkLeadsNowhere;
        case ENXIO:
        case ENODEV: return copy_error::DeviceUnavailable;
        default: return copy_error::DeviceIo;
    }
}

char CurrentDrive() { return 'C'; }

bool SelectDrive(const std::string& letter) { return !letter.empty() && text::Upper(letter.substr(0, 1)) == "C"; }

std::string CurrentPath() { return dos::CurrentDir(); }

int ChangeDirectory(std::string& path) {
    std::string cleaned;
    for (char c : path)
        if (c != '\0') cleaned += c;
    path = StripBlanks(cleaned);
    int code = 0;
    if (DriveOf(path) && !SelectDrive(path)) {
        code = 15;
    } else {
        std::string target = path;
        if (target.size() == 2 && DriveOf(target)) target += '\\';
        if (!dos::ChangeDir(target)) code = (errno == EACCES || errno == EPERM) ? 5 : 3;
    }
    Files.FileErrorCode = code;
    return code;
}

int64_t FreeSpace(const std::string& letter) {
    if (!SelectDrive(letter)) return -1;
    return FreeSpaceAt(CurrentPath());
}

int64_t FreeSpaceAt(const std::string& dosDirectory) { return dos::FreeSpaceOf(dos::HostPath(dosDirectory)); }

// Blanks are legal inside Linux directory names, so only the blanks around the text and zero
// characters go.
std::string StripBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\0') out += c;
    size_t a = out.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    size_t b = out.find_last_not_of(' ');
    return out.substr(a, b - a + 1);
}

bool IsDirectory(std::string& path) {
    Files.FileErrorCode = 0;
    if (path.size() > 3 && IsSep(path.back())) path.pop_back();
    char drive = DriveOf(path);
    if (drive && drive != 'C') {
        Files.FileErrorCode = (drive == 'A' || drive == 'B') ? copy_error::DiskNotReady : copy_error::DeviceUnavailable;
        return false;
    }
    std::string target = path;
    if (target.size() == 2 && drive) target += '\\';
    std::string host = dos::HostPath(target);
    if (path.empty() || dos::HostFileKind(host) != dos::FileKind::Directory) {
        Files.FileErrorCode = copy_error::PathNotFound;
        return false;
    }
    if (!dos::CanEnter(host)) {
        Files.FileErrorCode = copy_error::PermissionDenied;
        return false;
    }
    return true;
}

bool IsValidFileName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 32 || std::strchr("/\\[]:|<>+=;,\"", c)) return false;
    }
    size_t dot = name.find('.');
    if (dot != std::string::npos) return dot + 1 <= 9 && name.size() - dot - 1 <= 3;
    return name.size() <= 8;
}

FileSpecParts ParseFileSpec(std::string& spec) {
    FileSpecParts parts;
    spec = StripBlanks(spec);
    if (spec.size() >= 2 && spec[1] == ':') {
        if (spec.size() < 3) spec += '\\';
        else if (!IsSep(spec[2])) spec.insert(2, "\\");
    }
    std::string whole = spec;
    if (spec.empty()) {
        parts.directory = WithSep(CurrentPath());
        parts.result = SpecResult::NoFile;
        return parts;
    }
    if (IsDirectory(whole)) {
        parts.directory = DosForm(WithSep(spec));
        parts.result = SpecResult::NoFile;
        return parts;
    }
    if (IsSep(spec[0])) spec = std::string(1, CurrentDrive()) + ":" + spec;
    size_t cut = spec.find_last_of("\\/");
    if (cut != std::string::npos) {
        parts.directory = spec.substr(0, cut + 1);
        parts.file = spec.substr(cut + 1);
        std::string dir = parts.directory;
        if (!IsDirectory(dir)) {
            parts.result = SpecResult::PathNotFound;
            return parts;
        }
    } else {
        parts.directory = CurrentPath();
        parts.file = spec;
    }
    if (parts.file.find('*') != std::string::npos) parts.result = SpecResult::Wildcard;
    else if (!IsValidFileName(parts.file)) parts.result = SpecResult::NoFile;
    else parts.result = SpecResult::OK;
    parts.directory = DosForm(WithSep(parts.directory));
    Files.FileErrorCode = 0;
    return parts;
}

int ListMatches(const std::string& spec) {
    Files.MatchedNames.clear();
    for (const dos::DirEntry& e : dos::FindFiles(spec, false, false))
        if (!e.hidden) Files.MatchedNames.push_back(StripBlanks(e.name));
    Files.FileErrorCode = 0;
    return static_cast<int>(Files.MatchedNames.size());
}

namespace {

// The files a source names that a refused destination keeps from being copied.
int FilesOf(const FileSpecParts& src, bool pattern) {
    if (!pattern) return dos::FileExists(src.directory + src.file) ? 1 : 0;
    const int count = ListMatches(src.directory + src.file);
    Files.MatchedNames.clear();
    return count;
}

}  // namespace

int CopyFiles(std::string& source, std::string& destination) {
    Files.MatchedNames.clear();
    Files.FailureShown = false;
    source = UpperFilePart(StripBlanks(source));
    destination = UpperFilePart(StripBlanks(destination));
    FileSpecParts src = ParseFileSpec(source);
    if (src.result == SpecResult::NoFile || src.result == SpecResult::PathNotFound) {
        source = text::Upper(src.file);
        return Files.FileErrorCode =
                   src.result == SpecResult::NoFile ? copy_error::FileNotFound : copy_error::PathNotFound;
    }
    bool pattern = src.result == SpecResult::Wildcard;
    if (destination.empty()) destination = CurrentPath();
    FileSpecParts dst = ParseFileSpec(destination);
    int refused = 0;
    if (dst.result == SpecResult::PathNotFound) refused = copy_error::PathNotFound;
    else if (dst.result == SpecResult::Wildcard) refused = copy_error::WildcardDestination;
    else if (dst.result == SpecResult::NoFile && !dst.file.empty()) refused = copy_error::BadFileName;
    if (refused != 0) {
        Files.FilesNotCopied += FilesOf(src, pattern);
        source = text::Upper(src.file);
        return Files.FileErrorCode = refused;
    }
    if (dst.file.empty()) dst.file = src.file;

    std::vector<std::string> matches;
    if (pattern) {
        if (ListMatches(src.directory + src.file) == 0) {
            source = text::Upper(src.file);
            return Files.FileErrorCode = copy_error::FileNotFound;
        }
        matches = Files.MatchedNames;
    } else {
        matches.push_back(src.file);
    }
    // A file that cannot be copied keeps none of the others back: each is tried, each failure
    // is told as it happens, and the last one is returned (one that is no longer there only
    // when nothing else failed).
    int result = 0;
    std::string failedSource, failedDestination;
    for (const std::string& match : matches) {
        source = src.directory + match;
        destination = dst.directory + (pattern ? match : dst.file);
        const int r = CopyOne(source, destination);
        if (r == 0) continue;
        if (r != copy_error::FileNotFound) {
            ++Files.FilesNotCopied;
            OpenCopyWindow();
            ShowCopyError(r);
            const bool link = r == copy_error::LinkLeadsOut || r == copy_error::LinkLeadsNowhere;
            CopyWindowName(link ? destination : source);
            Files.FailureShown = true;
        }
        if (result == 0 || r != copy_error::FileNotFound) {
            result = r;
            failedSource = source;
            failedDestination = destination;
        }
    }
    if (result != 0) {
        source = failedSource;
        destination = failedDestination;
    }
    return Files.FileErrorCode = result;
}

void OpenCopyWindow() {
    if (!ui::NOWIND(CopyWindow)) return;
    ui::MAKEWIND(CopyWindow, "@Copying Files", 4, 5, 72, 18, ui::Colour::FileWindow, ui::Border::TitledShadowed);
    Files.CopyWindowRow = 1;
}

std::string ShortPath(const std::string& path, size_t width) {
    if (path.size() <= width) return path;
    const size_t cut = path.find_last_of("\\/");
    const size_t name = cut == std::string::npos ? path.size() : path.size() - cut - 1;
    if (name + 3 >= width) return "..." + path.substr(path.size() - name);
    return "..." + path.substr(path.size() - (width - 3));
}

std::string CopyingLine(const std::string& source, const std::string& destination, size_t width) {
    const std::string line = "Copying " + source + " to " + destination;
    if (line.size() <= width || width < 12) return line;
    // What the two paths may take between the words, shared so that neither is cut when it fits.
    size_t sourceRoom = (width - 12) / 2, destinationRoom = width - 12 - sourceRoom;
    if (source.size() < sourceRoom) {
        destinationRoom += sourceRoom - source.size();
        sourceRoom = source.size();
    } else if (destination.size() < destinationRoom) {
        sourceRoom += destinationRoom - destination.size();
        destinationRoom = destination.size();
    }
    return "Copying " + ShortPath(source, sourceRoom) + " to " + ShortPath(destination, destinationRoom);
}

void CopyWindowName(const std::string& path) { CopyWindowLine(ShortPath(dos::SystemPath(path), 67), 4); }

std::string CutMiddle(const std::string& text, size_t width) {
    if (text.size() <= width) return text;
    if (width <= 3) return text.substr(0, width);
    size_t head = (width - 3) / 2;
    size_t tail = width - 3 - head;
    return text.substr(0, head) + "..." + text.substr(text.size() - tail);
}

void CopyWindowLine(const std::string& text, int col) {
    if (ui::NOWIND(CopyWindow)) return;
    // 70 columns inside the frame.
    ui::PRINTW(CutMiddle(text, static_cast<size_t>(71 - col)), Files.CopyWindowRow, col);
    ui::Refresh();  // progress shows while the copies run, not only at the closing message
    Files.CopyWindowRow++;
    if (Files.CopyWindowRow == CopyWindowLimit) {
        ui::CLRWIND();
        Files.CopyWindowRow = 1;
    }
}

void ShowCopyError(int errorNumber) {
    static const struct {
        int number;
        const char* message;
    } table[] = {{53, "File Not Found"},   {54, "Bad File Mode"},          {55, "File Already Open"},
                 {57, "Device I/O Error"}, {58, "File Already Exists"},    {61, "Disk Full"},
                 {64, "Bad File Name"},    {67, "Too Many Files"},         {68, "Device Unavailable"},
                 {70, "Permission Denied"}, {71, "Disk Not Ready"},        {72, "Disk Media Error"},
                 {75, "Path File Access Error"}, {76, "Path Not Found"},
                 {copy_error::LinkLeadsOut, "Link Leads Out Of Its Directory"},
                 {copy_error::SourceLinkLeadsOut, "Link Leads Out Of Its Directory"},
                 {copy_error::LinkLeadsNowhere, "Link Leads Nowhere"}};
    for (const auto& t : table)
        if (t.number == errorNumber) {
            CopyWindowLine(t.message, 4);
            return;
        }
    CopyWindowLine("", 4);
    CopyWindowLine("Error Code", 4);
}
