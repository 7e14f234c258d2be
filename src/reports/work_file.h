// The report work file "workyeah.tmp" and the shared line store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/state.h"

inline const char* const kWorkFileName = "workyeah.tmp";
// What every writer of the work file shows when it cannot be written (WorkFileWriteError).
inline const char* const kWorkFileWriteError = "I can't write the work file workyeah.tmp!  Hit any Key.";
// What Save and Print say, before what they did not do, when the report has gone from it.
inline const char* const kWorkFileGone = "I can't read the report from workyeah.tmp!";

// The most of the work file that is read: the store's 400 lines of at most 32,767 characters
// each, with their CR LF. A file without end (a link to a device) is read no further.
// No more lines are read than the store's 16-bit count holds.
constexpr int64_t kWorkFileMaxBytes = 400 * (32767 + 2);
constexpr size_t kWorkFileMaxLines = 32767;

// The settings a report in the viewer was built with.
struct ReportSettings {
    NamedSetting kind, model;
    int factor = 0;
};

struct ReportStore {
    std::vector<std::string> ReportLines;  // ReportLines[0] is line 1; grows beyond 400
    int ReportLineCount() const { return static_cast<int>(ReportLines.size()); }
    int ViewerPositionLine = 0, ViewerPositionRow = 0;  // ViewerPosition
    int ViewerShown = 0;
    std::string SavedReportName;
    int ReportsRead = 0;         // fresh reads of the work file by the viewer: reports shown
    ReportSettings ShownReport;  // the settings in force at the last of them
    bool KeepViewerLine = false;  // the next fresh read keeps ViewerPosition (a rebuilt report)
    std::string RebuiltNotice;        // "SQUAD1.CAM changed: report rebuilt."
    long long RebuiltNoticeUntil = 0;  // on the info line until this ui::Milliseconds()
    int WorkFileError = 0;             // errno of the last read or write of the work file that failed
};
extern ReportStore Report;
void ResetReportStore();

// Deletes the work file when it exists, creates it anew and writes the lines (CP437, CR LF).
// False when it cannot be written.
bool WriteWorkFile(const std::vector<std::string>& lines);
// The message of the last failed write: kWorkFileWriteError, or what the link it is was refused for.
std::string WorkFileWriteError();
// Empties ReportLines and fills it from the work file (0 lines when it is missing or empty);
// false when a link the writer refuses stands in its place (WorkFileWriteError tells it).
bool ReadWorkFile();
// What Save and Print say when the work file cannot be read: kWorkFileGone and `notDone`, or
// the link refusal as the writer tells it.
std::string WorkFileReadError(const std::string& notDone);
// The work file's lines, ReportLines left as they are; false when it cannot be read or holds
// nothing, so that nothing is saved or printed of a report that has gone.
bool ReadWorkFileLines(std::vector<std::string>& lines);
// Deletes the work file if it exists.
void DeleteWorkFile();

// Shows the current report in the viewer (window 1).
void ViewReport();
