// Saving and loading reports: a report as the work file's lines, manual data as the 62 fields.
#include "reports/save_load.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "state/manual_fields.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "menu/menu.h"
#include "reports/work_file.h"
#include "ui/toolkit.h"

namespace {

const char* PrefixOf(Source source) {
    switch (source) {
        case Source::Campaign: return "CAMP";
        case Source::RedFlag: return "RDFL";
        case Source::Manual: return "MANM";
        default: return nullptr;
    }
}

const char* const kTooLong = "This file is too long! Hit any Key.";
const char* const kUnrecognised = "I can't recognize this file! Hit any Key.";
constexpr int64_t kLastSaveNumber = 9999;  // four digits
constexpr int64_t kLongestSaveFile = 16999;  // bytes

// The DOS devices, which no file can be named after, whatever the extension.
bool IsDosDeviceName(const std::string& name) {
    static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                           "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    std::string base = text::Upper(name.substr(0, name.find('.')));
    for (const char* d : kDevices)
        if (base == d) return true;
    return false;
}

}  // namespace

std::string DefaultSaveName(Source source) {
    const char* prefix = PrefixOf(source);
    if (!prefix) return "";
    int64_t highest = 0;
    std::set<int64_t> used;
    for (const ui::DirItem& f : ui::DIRLIST(Shell.WorkPath + "\\" + prefix + "*.SAV", "AHSROL")) {
        std::string stem = f.name.substr(0, f.name.find('.'));
        std::string lastFour = stem.size() > 4 ? stem.substr(stem.size() - 4) : stem;
        int64_t number = text::RoundEven(text::Val(lastFour));
        highest = std::max(highest, number);
        used.insert(number);
    }
    auto nameOf = [prefix](int64_t n) {
        std::string number = text::Digits(n);
        number.insert(0, 4 - number.size(), '0');
        return prefix + number + ".SAV";
    };
    // The listing passes over a link that leads nowhere, but its name is not unused.
    auto taken = [&](int64_t n) { return used.count(n) > 0 || dos::HostEntryExists(dos::HostPath(nameOf(n))); };
    int64_t next = highest < kLastSaveNumber ? highest + 1 : kLastSaveNumber + 1;
    while (next <= kLastSaveNumber && taken(next)) ++next;
    // Past four digits the name would not be one the program accepts: the lowest free number
    // instead ("9E99" reads as a huge number too).
    if (next > kLastSaveNumber) {
        next = 1;
        while (next <= kLastSaveNumber && taken(next)) ++next;
        if (next > kLastSaveNumber) return "";
    }
    return nameOf(next);
}

bool AcceptSaveName(const std::string& typed, std::string& fileName) {
    std::string name = typed;
    while (!name.empty() && name.back() == ' ') name.pop_back();  // the field's padding
    name = text::Upper(name);
    size_t dot = name.find('.');
    if (dot != std::string::npos && name.substr(dot) != ".SAV") return false;
    if (name.empty()) return false;  // a blank name, or one cleared to nothing
    if (dot == std::string::npos) {
        if (name.size() > 8) return false;
        name += ".SAV";
    }
    // A bare name in the program's directory only: no path, no drive, nothing DOS refuses.
    if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos)
        return false;
    if (!dos::Is83(name) || IsDosDeviceName(name)) return false;
    fileName = name;
    return true;
}

void SaveReport() {
    Shell.StartDirectory = Shell.WorkPath;
    const char* prefix = PrefixOf(Shell.ActiveSource);
    if (!prefix) return;  // no report of a source that can be saved
    const std::string defaultName = DefaultSaveName(Shell.ActiveSource);
    Shell.WorkPath = Shell.StartDirectory;
    if (defaultName.empty()) {
        ui::ErrorBox(std::string(prefix) + "0001.SAV to " + prefix + "9999.SAV are all used! Hit any Key.", 8);
        return;
    }
    ui::INPTDFLT(2, 1, "");
    std::string fileName;
    for (;;) {
        std::string value = defaultName;
        int key = 0;
        ui::INPTWIND("@Save File Name? (The name below is unused.)", "A", 100, 100, 12,
                     ui::Colour::Bright + ui::Colour::Window, "", value, key, ui::Border::TitledShadowed);
        if (key == ui::Key::Esc) {
            ui::CLOSINPT(1);
            Shell.WorkPath = Shell.StartDirectory;
            return;
        }
        if (AcceptSaveName(value, fileName)) break;
        ui::CLOSINPT(1);
    }
    std::vector<std::string> lines;
    if (Shell.ActiveSource == Source::Manual) {
        lines.assign(SavedManualFields.Fields + 1, SavedManualFields.Fields + kManualFieldCount + 1);
    } else if (ReadWorkFileLines(lines)) {
        Report.ReportLines = lines;
    } else {
        // The report has gone from the disk: no empty file in its place, and the one on screen stays.
        ui::CLOSINPT(1);
        Shell.WorkPath = Shell.StartDirectory;
        ui::ErrorBox(WorkFileReadError("Nothing saved."), 8);
        return;
    }
    int error = 0;
    bool written = dos::WriteFileAtomic(fileName, text::JoinCrLf(lines), &error);
    ui::CLOSINPT(1);
    Shell.WorkPath = Shell.StartDirectory;
    const std::string link = dos::LinkRefusal(fileName, error);
    if (!written) ui::ErrorBox(link.empty() ? "I can't create " + fileName + "! Hit any Key." : link + "!  Hit any Key.", 8);
}

void LoadReport() {
    ui::WINDINIT(1, 1, 7);
    ui::SCRLSTYL(1, 0, ui::Colour::Highlight);
    Shell.StartDirectory = Shell.WorkPath;
    std::vector<ui::DirItem> files = ui::DIRLIST(Shell.WorkPath + "\\*.SAV", "AHSROL");
    if (files.empty()) {
        ui::SCRLSTYL(0, 0, ui::Colour::Highlight);
        ui::CLOSPULL(0);
        Shell.WorkPath = Shell.StartDirectory;
        ui::INFOLINE("");
        std::string answer;
        ui::GETANS("No Saved Files Were Found!   Press any key.", "", answer, 100, 100, ui::Colour::Window,
                   ui::Border::Shadowed);
        return;
    }
    std::vector<std::string> names, infos;
    for (const ui::DirItem& f : files) {
        names.push_back(f.name);
        std::string mm = text::Digits(f.month), dd = text::Digits(f.day);
        if (mm.size() < 2) mm.insert(0, 1, '0');
        if (dd.size() < 2) dd.insert(0, 1, '0');
        infos.push_back(" Saved on " + mm + "-" + dd + "-" + text::Digits(f.year));
    }
    ui::MAKEWIND(3, "@Select a Saved File", 3, 29, 27, 10, ui::Colour::Window, ui::Border::TitledShadowed);
    int item = 1, row = 0, key = 0;
    ui::SCRLWIND(names, infos, static_cast<int>(names.size()), "A", item, row, key, 1);
    ui::SCRLSTYL(0, 0, ui::Colour::Highlight);
    ui::CLOSWIND(3, 1);
    if (key == ui::Key::Esc || item < 1 || item > static_cast<int>(names.size())) {
        Shell.WorkPath = Shell.StartDirectory;
        return;
    }
    const std::string chosen = names[item - 1];
    Shell.WorkPath = Shell.StartDirectory;
    ui::CLOSPULL(0);

    // A refused file changes nothing: neither the report in memory nor the manual fields. One
    // byte past the longest file accepted is read, however long the file says it is.
    std::string bytes;
    int error = 0;
    if (!dos::ReadOwnFile(chosen, bytes, kLongestSaveFile + 1, error)) {
        const std::string link = dos::LinkRefusal(chosen, error);
        ui::ErrorBox(link.empty() ? "I can't open " + chosen + "! Hit any Key." : link + "!  Hit any Key.", 8);
        return;
    }
    if (static_cast<int64_t>(bytes.size()) > kLongestSaveFile) {
        ui::ErrorBox(kTooLong, 8);
        return;
    }
    std::vector<std::string> lines = text::SplitLines(bytes);
    if (lines.size() > 398) {
        ui::ErrorBox(kTooLong, 8);
        return;
    }
    if (!lines.empty() && lines[0].find("Mission") != std::string::npos) {
        if (!WriteWorkFile(lines)) {
            ui::ErrorBox(WorkFileWriteError(), 8);
            return;
        }
        Report.SavedReportName = chosen;
        Report.ReportLines = lines;
        Shell.ActiveSource = Source::SavedReport;
        Shell.ReportActive = true;
        ApplyMenuEnabling();
        Shell.ViewerReentry = false;
        ViewReport();
        ApplyMenuEnabling();
        return;
    }
    // Manual data: 62 field texts, the first a take-off weight. An empty file or one with
    // more lines than the form has fields is no saved manual entry.
    double weight = lines.empty() ? 0 : text::Val(lines[0]);
    if (lines.empty() || lines.size() > static_cast<size_t>(kManualFieldCount) || weight < 22113 || weight > 40000) {
        ui::ErrorBox(kUnrecognised, 8);
        return;
    }
    Report.SavedReportName = chosen;
    Report.ReportLines = lines;
    // Fields the file does not hold are empty, not left from the session before.
    for (size_t k = 1; k <= static_cast<size_t>(kManualFieldCount); ++k)
        SavedManualFields.Fields[k] = k <= lines.size() ? lines[k - 1] : "";
    Shell.ActiveSource = Source::SavedReport;
    Shell.ReportActive = true;
    ApplyMenuEnabling();
    Shell.ManualReentry = true;
}
