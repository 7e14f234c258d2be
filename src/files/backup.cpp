// Backup and restore of the game's campaign and data files.
#include "files/backup.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/file_utils.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace {

const char* const kPatterns[18] = {"occupy.map", "*.cam",    "*.war", "*.trg",   "*.shp",   "*.tsk",
                                   "*.mis",      "*.mtv",    "*.squ", "j*.bin",  "tem*.dat", "t*.bin",
                                   "s*.tmp",     "t*.tmp",   "m*.tmp", "b*.tmp", "c*.tmp",  "*.fla"};

struct BackupData {
    std::string BackupState;    // "", "Nonexistent", "NonRestExistent" or "BadBad"
    std::string BackupDirName;  // the last component of the entered path
    std::string EnteredPath;
    char StartDrive = 'C';
};
BackupData Run;

constexpr size_t kPathFieldLength = 80;  // what the path window takes

bool IsSep(char c) { return c == '\\' || c == '/'; }

// The last component of a path; a drive alone ("A:") has none, and a path without any
// separator names a directory in the current one.
std::string DirNameOf(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    if (cut != std::string::npos) return path.substr(cut + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(2);
    return path;
}

// The components of a path made absolute against the program's directory, "." and ".."
// resolved; false for a path on another drive.
bool AbsoluteComponents(const std::string& path, std::vector<std::string>& out) {
    auto split = [](const std::string& s, std::vector<std::string>& parts) {
        size_t i = 0;
        while (i <= s.size()) {
            size_t j = s.find_first_of("\\/", i);
            if (j == std::string::npos) j = s.size();
            std::string comp = s.substr(i, j - i);
            if (comp == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!comp.empty() && comp != ".") {
                parts.push_back(text::Upper(comp));
            }
            i = j + 1;
        }
    };
    std::string p = path;
    if (p.size() >= 2 && p[1] == ':') {
        if (text::Upper(p.substr(0, 1))[0] != CurrentDrive()) return false;
        p = p.substr(2);
    }
    out.clear();
    if (p.empty() || !IsSep(p[0])) {
        std::string base = Shell.WorkPath;
        if (base.size() >= 2 && base[1] == ':') base = base.substr(2);
        split(base, out);
    }
    split(p, out);
    return true;
}

// The length rule keeps the copy lines of a backup inside the program's directory short, so
// such a path is measured from there ("BACKUP" for the default however deep the directory
// is). A path outside it needs only fit the input field.
bool PathFitsLengthRule(const std::string& path, const std::string& dirName) {
    std::vector<std::string> base, full;
    AbsoluteComponents(Shell.WorkPath, base);
    bool inside = AbsoluteComponents(path, full) && full.size() >= base.size() &&
                  std::equal(base.begin(), base.end(), full.begin());
    if (!inside) return path.size() <= kPathFieldLength;
    std::string below;
    for (size_t i = base.size(); i < full.size(); ++i) below += (below.empty() ? "" : "\\") + full[i];
    return 2 * static_cast<int>(below.size()) - static_cast<int>(dirName.size()) + 34 <= 66;
}

// The path proposed: the one entered last, or the game directory's BACKUP, as the system
// writes paths. A path that a DOS installation left ("C:\FALCON3\BACKUP") names nothing here,
// so the default takes its place; the setting itself stays until a path is accepted.
std::string ProposedPath() {
    const std::string& kept = Settings.BackupPath;
    std::string unused;
    const bool leftByDos = !dos::FromSystemPath(kept, unused) && kept.find('\\') != std::string::npos;
    if (!kept.empty() && !leftByDos) return kept;
    return dos::SystemPath(Shell.WorkPath + "\\BACKUP");
}

// Whether a typed path passes the rules for its form; `dosPath` is the path the copies take.
bool AcceptablePath(const std::string& path, std::string& dosPath, std::string& dirName) {
    if (dos::FromSystemPath(path, dosPath)) {
        // As the system writes it: a directory name of any length, dots and all, and a path as
        // long as the field takes.
        dirName = DirNameOf(dosPath);
        return !dirName.empty() && dirName.find_first_of("+=|*^%\";:,?[]<>") == std::string::npos;
    }
    dosPath = path;
    dirName = DirNameOf(path);
    if (dirName.size() > 8 || dirName.find_first_of("+=|*^%\";:.,?/[]<>") != std::string::npos) return false;
    if (!PathFitsLengthRule(path, dirName)) {
        ui::NoticeBox("Length of Pathname is Too Long!  Hit any Key.", 8);
        return false;
    }
    return true;
}

// The path window until a path is accepted or Esc. False when the command ends here.
bool EnterPath(bool restore) {
    Run = BackupData{};
    Run.StartDrive = CurrentDrive();
    Shell.StartDirectory = Shell.WorkPath;
    std::string value = ProposedPath();
    ui::INPTDFLT(2, 1, "");
    for (;;) {
        int key = 0;
        ui::INPTWIND(restore ? "@Saved Files Path?" : "@Backup Path?", "A", 8, 100, 22, ui::Colour::FileWindow, "",
                     value, key, ui::Border::TitledShadowed);
        if (key == ui::Key::Esc) {
            ui::CLOSINPT(1);
            return false;
        }
        std::string path = StripBlanks(value);
        if (path.empty()) continue;
        while (path.size() > 3 && IsSep(path.back())) path.pop_back();
        std::string dosPath, dirName;
        if (!AcceptablePath(path, dosPath, dirName)) continue;
        ui::CLOSINPT(1);
        Run.EnteredPath = dosPath;
        Run.BackupDirName = dirName;
        Settings.BackupPath = path;
        break;
    }
    const std::string& path = Run.EnteredPath;
    char drive = Run.StartDrive;
    if (path.size() >= 2 && path[1] == ':') drive = text::Upper(path.substr(0, 1))[0];
    else if (!restore && path.size() == 1 && (path[0] == 'A' || path[0] == 'a' || path[0] == 'B' || path[0] == 'b'))
        drive = text::Upper(path)[0];
    if (drive != Run.StartDrive) {
        // Only the floppy drives can be asked; no other drive letter exists here.
        bool ready = (drive == 'A' || drive == 'B') && ui::DISKREADY(drive - 'A');
        if (!ready || !SelectDrive(std::string(1, drive))) {
            ui::ErrorBox("Drive Not Ready!  Hit any Key.", 8);
            return false;
        }
    }
    std::string target = path;
    if (target.size() == 2 && target[1] == ':') target += '\\';
    if (ChangeDirectory(target) != 0) {
        Run.BackupState = restore ? "NonRestExistent" : "Nonexistent";
        Files.FileErrorCode = 0;
    }
    return true;
}

void FinalSteps(bool restore) {
    SelectDrive(std::string(1, Run.StartDrive));
    if (!Shell.StartDirectory.empty()) {
        std::string start = Shell.StartDirectory;
        ChangeDirectory(start);
    }
    if (!ui::NOWIND(CopyWindow)) ui::CLOSWIND(CopyWindow, 1);
    Shell.WorkPath = Shell.StartDirectory;
    Run.BackupState.clear();
    if (restore && (Shell.ActiveSource == Source::Campaign || Shell.ActiveSource == Source::RedFlag)) ViewReport();
}

bool IsCampaignOrSquadFile(const std::string& sourceText) {
    size_t cut = sourceText.find_last_of("\\/");
    std::string name = text::Upper(cut == std::string::npos ? sourceText : sourceText.substr(cut + 1));
    return name.find("CAM") != std::string::npos || name.find("SQU") != std::string::npos;
}

// Copies the 18 patterns into `destination`; false when a critical error stopped it.
bool CopyPatterns(const std::string& destination, bool backup, int& notFound) {
    notFound = 0;
    Files.FilesNotCopied = 0;
    for (const char* pattern : kPatterns) {
        std::string source = pattern, dest = destination;
        int result = CopyFiles(source, dest);
        if (result == copy_error::FileNotFound) notFound++;
        OpenCopyWindow();
        if (result == 0) continue;
        // A file that failed is told by the copy itself, each as it happens.
        if (!Files.FailureShown) ShowCopyError(result);
        if (backup && result != copy_error::FileNotFound && IsCampaignOrSquadFile(source)) {
            ui::ErrorBox("Critical Error In Backup!  Files Not Properly Copied! ", 8);
            return false;
        }
        if (!Files.FailureShown) CopyWindowName(source);
    }
    return true;
}

// The end of a backup or restore in which files were not copied: said above either summary,
// since the copy window's error lines may have scrolled away.
std::string NotCopiedMessage(bool backup) {
    const int n = Files.FilesNotCopied;
    return std::string(backup ? "Backup" : "Restore") + " incomplete: " + text::Digits(n) +
           (n == 1 ? " file was" : " files were") + " not copied!  Hit any Key.";
}

}  // namespace

void ResetBackup() { Run = BackupData{}; }

void BackupGameFiles() {
    if (EnterPath(false)) {
        bool go = true;
        if (Run.BackupState == "Nonexistent") {
            Run.BackupState = "BadBad";
            // Made where the path names it, so that a backup never lands elsewhere.
            if (!dos::MakeDirectory(Run.EnteredPath)) {
                ui::ErrorBox("Critical Error In Backup!  Directory Can't Be Made/Accessed! ", 8);
                go = false;
            }
            Run.BackupState.clear();
        }
        if (go) {
            std::string start = Shell.StartDirectory;
            ChangeDirectory(start);
            int notFound = 0;
            if (CopyPatterns(Run.EnteredPath, true, notFound)) {
                if (Files.FilesNotCopied > 0) ui::ErrorBox(NotCopiedMessage(true), 8);
                else if (notFound > 10) ui::ErrorBox("Few (if any) files were Backed Up!  Check your Path!", 8);
                else ui::NoticeBox("Files Successfully Backed Up.  Hit any Key.", 8);
            }
        }
    }
    FinalSteps(false);
}

void RestoreGameFiles() {
    if (EnterPath(true)) {
        if (Run.BackupState == "NonRestExistent") {
            SelectDrive(std::string(1, Run.StartDrive));
            std::string start = Shell.StartDirectory;
            ChangeDirectory(start);
            ui::NoticeBox("Couldn't find the backup directory.  Hit any Key.", 9);
        } else {
            int notFound = 0;
            // A backup file that is a link out of the backup directory is not brought in.
            struct SourcesInside {
                SourcesInside() { Files.SourcesInside = true; }
                ~SourcesInside() { Files.SourcesInside = false; }
            } inside;
            CopyPatterns(Shell.StartDirectory, false, notFound);
            // Back in the game directory before the message waits for its key: an ending
            // signal then writes TANKPLOT.CFG there, not into the backup directory.
            SelectDrive(std::string(1, Run.StartDrive));
            std::string start = Shell.StartDirectory;
            ChangeDirectory(start);
            if (Files.FilesNotCopied > 0) ui::ErrorBox(NotCopiedMessage(false), 8);
            else if (notFound > 10) ui::ErrorBox("Few (if any) files were Restored!  Check your Path!", 8);
            else ui::NoticeBox("Files Successfully Restored.  Hit any Key.", 8);
        }
    }
    FinalSteps(true);
}
