/*
 * Decides from a file's size and first line whether it holds a report or the calculator's field
 * texts, and gives back lines and a title for either. Size limits are checked before the content.
 * Field texts are turned into a report, so the caller handles both kinds alike.
 */
#include "cli/saved_report.h"

#include "analysis/manual_calc.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "state/manual_fields.h"

namespace {

// The program's own limits when it loads a saved file.
constexpr int64_t kMostBytes = 16999;
constexpr size_t kMostLines = 398;

}  // namespace

// The name needs something before the ending: ".SAV" alone is refused.
bool IsSavedReportName(const std::string& path) {
    return path.size() > 4 && text::Upper(path.substr(path.size() - 4)) == ".SAV";
}

bool SavedReportLines(const std::string& path, std::vector<std::string>& lines, std::string& title, std::string& why) {
    std::string bytes;
    // Asks for one byte over the limit, so that a file of 17,000 bytes is seen to be too long.
    if (dos::HostFileKind(path) != dos::FileKind::Regular || !dos::ReadHostFile(path, bytes, kMostBytes + 1)) {
        why = dos::HostFileKind(path) == dos::FileKind::Missing ? "no such file" : "cannot be read";
        return false;
    }
    lines = text::SplitLines(bytes);
    if (static_cast<int64_t>(bytes.size()) > kMostBytes || lines.size() > kMostLines) {
        why = "is too long for a saved report (at most 16,999 bytes and 398 lines)";
        return false;
    }
    if (lines.empty()) {
        why = "is empty: no saved report";
        return false;
    }
    if (lines[0].find("Mission") != std::string::npos) {
        title = "Saved Report";
        return true;
    }
    // Manual data: the calculator's field texts, the first a take-off weight.
    const double weight = text::Val(lines[0]);
    if (lines.size() > static_cast<size_t>(kManualFieldCount) || weight < 22113 || weight > 40000) {
        why = "is neither a saved report (line 1 names the Mission) nor saved manual data (62 fields, "
              "a take-off weight of 22113 to 40000 first)";
        return false;
    }
    ManualFieldsState form;
    // Fields count from 1, lines from 0; fields beyond the last line are blank.
    for (size_t k = 1; k <= static_cast<size_t>(kManualFieldCount); ++k) form.Fields[k] = k <= lines.size() ? lines[k - 1] : "";
    lines = ManualReportLines(form);
    title = "Manual Flight Entry";
    return true;
}
