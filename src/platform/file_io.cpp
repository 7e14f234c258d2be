// Whole files read and written through the system's own reading and replace-by-rename writing.
#include <cerrno>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/system.h"

namespace dos {

namespace {
ReplaceObserver Observer = nullptr;
}  // namespace

bool BeginReplace(const std::string& name, Replacement& r) {
    if (name.empty()) {
        r = Replacement{};
        r.error = ENOENT;
        return false;
    }
    return BeginReplaceHost(HostPath(name), r);
}

bool WriteFileAtomic(const std::string& name, const std::string& bytes, int* error) {
    Replacement r;
    bool written = BeginReplace(name, r);
    if (written && !WriteReplace(r, bytes.data(), bytes.size())) {
        AbandonReplace(r);
        written = false;
    }
    if (written) written = CommitReplace(r);
    if (error) *error = written ? 0 : r.error;
    return written;
}

std::string LinkRefusal(const std::string& name, int error) {
    if (error == kLinkLeadsOut) return name + " is a link that leads out of this directory";
    if (error == kLinkLeadsNowhere) return name + " is a link that leads nowhere";
    return "";
}

void ObserveReplace(ReplaceObserver observer) { Observer = observer; }

int ObservedStep(ReplaceStep step) { return Observer ? Observer(step) : 0; }

bool ReadHostFile(const std::string& hostPath, std::string& bytes) {
    bytes.clear();
    InputFile in;
    if (!OpenForReading(hostPath, in)) return false;
    char buf[8192];
    for (;;) {
        const int64_t n = ReadUpTo(in, buf, sizeof buf);
        if (n < 0) return false;
        bytes.append(buf, static_cast<size_t>(n));
        if (n < static_cast<int64_t>(sizeof buf)) return true;
    }
}

bool ReadFile(const std::string& name, std::string& bytes) {
    bytes.clear();
    return !name.empty() && ReadHostFile(HostPath(name), bytes);
}

}  // namespace dos
