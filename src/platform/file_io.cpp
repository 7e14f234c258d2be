// Whole files read and written through the system's own reading and replace-by-rename writing,
// and the walk of a tree copy over the system's own entries.
#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/system.h"

namespace dos {

namespace {
// While this is null, ObservedStep returns 0 and each replace step goes ahead as usual.
ReplaceObserver Observer = nullptr;
}  // namespace

// An empty name fails with ENOENT before HostPath is asked, and r is reset first so that nothing
// from an earlier replacement stays in it.
bool BeginReplace(const std::string& name, Replacement& r) {
    if (name.empty()) {
        r = Replacement{};
        r.error = ENOENT;
        return false;
    }
    return BeginReplaceHost(HostPath(name), r);
}

// Returns 0 or the error of the side that failed, reading or writing; the target keeps its old
// content until CommitReplace renames the new file over it.
int CopyHostFile(const std::string& from, const std::string& to) {
    InputFile in;
    if (!OpenForReading(from, in)) return in.error;
    Replacement out;
    if (!BeginReplaceHost(to, out)) return out.error;
    char block[65536];
    for (;;) {
        const int64_t n = ReadUpTo(in, block, sizeof block);
        if (n < 0) {
            AbandonReplace(out);
            return in.error;
        }
        if (!WriteReplace(out, block, static_cast<size_t>(n))) {
            AbandonReplace(out);
            return out.error;
        }
        // A short block marks the end of the file. A file of exactly 65536 bytes takes a second
        // round, which reads 0 bytes, writes nothing and stops here.
        if (n < static_cast<int64_t>(sizeof block)) break;
    }
    // Set only now because BeginReplaceHost fills in the mode of the file being replaced, or the
    // default for a new one; CommitReplace applies whatever stands here.
    out.mode = in.mode;
    return CommitReplace(out) ? 0 : out.error;
}

int CopyPlainEntry(const std::string& from, const std::string& to, bool& made) {
    // A file that was there already is replaced, not made: a failure later never removes it.
    const bool existed = HostFileKind(to) != FileKind::Missing;
    const int error = CopyHostFile(from, to);
    made = error == 0 && !existed;
    return error;
}

// Stops at the first error and then removes only the entries this call made, so that files which
// were there before stay, though some may already have new content.
int CopyTree(const std::string& from, const std::string& to) {
    std::vector<std::string> names;
    int error = ListHostDir(from, names);
    std::vector<std::string> made;
    for (size_t i = 0; error == 0 && i < names.size(); ++i) {
        bool entryMade = false;
        error = CopyHostEntry(JoinHostPath(from, names[i]), JoinHostPath(to, names[i]), entryMade);
        if (entryMade) made.push_back(JoinHostPath(to, names[i]));
    }
    if (error != 0)
        for (const std::string& path : made) RemoveTree(path);
    return error;
}

bool WriteFileAtomic(const std::string& name, const std::string& bytes, int* error) {
    Replacement r;
    bool written = BeginReplace(name, r);
    if (written && !WriteReplace(r, bytes.data(), bytes.size())) {
        AbandonReplace(r);
        written = false;
    }
    if (written) written = CommitReplace(r);
    // AbandonReplace leaves r.error as it was, so the cause can still be read after the temporary
    // file is gone.
    if (error) *error = written ? 0 : r.error;
    return written;
}

// Empty for any other error, which leaves the wording of ordinary system errors to the caller.
std::string LinkRefusal(const std::string& name, int error) {
    if (error == kLinkLeadsOut) return name + " is a link that leads out of this directory";
    if (error == kLinkLeadsNowhere) return name + " is a link that leads nowhere";
    return "";
}

void ObserveReplace(ReplaceObserver observer) { Observer = observer; }

// A nonzero answer from the observer becomes the error of that step, which is then not carried
// out.
int ObservedStep(ReplaceStep step) { return Observer ? Observer(step) : 0; }

bool ReadHostFile(const std::string& hostPath, std::string& bytes, int64_t maxBytes) {
    bytes.clear();
    InputFile in;
    if (!OpenForReading(hostPath, in)) return false;
    char buf[8192];
    for (;;) {
        size_t want = sizeof buf;
        // With maxBytes 10000 the rounds ask for 8192, then 1808, then 0 bytes; a longer file is
        // cut there and still counts as read. A negative maxBytes means no limit.
        if (maxBytes >= 0) want = static_cast<size_t>(std::min<int64_t>(maxBytes - static_cast<int64_t>(bytes.size()), sizeof buf));
        if (want == 0) return true;
        const int64_t n = ReadUpTo(in, buf, want);
        if (n < 0) return false;
        bytes.append(buf, static_cast<size_t>(n));
        if (n < static_cast<int64_t>(want)) return true;
    }
}

bool ReadFile(const std::string& name, std::string& bytes, int64_t maxBytes) {
    bytes.clear();
    return !name.empty() && ReadHostFile(HostPath(name), bytes, maxBytes);
}

// The link check comes before the open, so error may hold kLinkLeadsOut or kLinkLeadsNowhere,
// which LinkRefusal puts into words, as well as a system error.
bool ReadOwnFile(const std::string& name, std::string& bytes, int64_t maxBytes, int& error) {
    bytes.clear();
    error = ENOENT;
    if (name.empty()) return false;
    const std::string host = HostPath(name);
    if ((error = OwnFileRefusal(host)) != 0) return false;
    InputFile in;
    if (!OpenForReading(host, in)) {
        error = in.error;
        return false;
    }
    char buf[8192];
    for (;;) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(maxBytes - static_cast<int64_t>(bytes.size()), sizeof buf));
        if (want == 0) break;
        const int64_t n = ReadUpTo(in, buf, want);
        if (n < 0) {
            error = in.error;
            return false;
        }
        bytes.append(buf, static_cast<size_t>(n));
        if (n < static_cast<int64_t>(want)) break;
    }
    error = 0;
    return true;
}

}  // namespace dos
