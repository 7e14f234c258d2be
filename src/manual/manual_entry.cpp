// The manual flight entry screen: window 5, its 62-field form and the editing loop.
#include <string>
#include <vector>

#include "analysis/manual_calc.h"
#include "manual/manual_entry.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {

// The window and form numbers name one screen in each toolkit call: the form is registered under
// kForm once, in SetUpScreen, and each later MULTINPT refers to it by that number.
constexpr int kWindow = 5;
constexpr int kForm = 1;
constexpr const char* kEnterInfo = "  Enter data.  ESCAPE to exit.  F1 to clear all fields. ";

std::vector<std::string> Labels() {
    const std::string row4 = "TAKEOFF                             " + text::Cp437("│          │                │            │");
    std::vector<std::string> rows = {
        "          F-16 WEIGHT AT TAKEOFF           DRAG FACTOR",
        "                                    " + text::Cp437("┌──────────┬────────────────┬────────────┐"),
        "            ALT   SPEED   DISTANCE  " + text::Cp437("│ FUEL/LEG │ DISTANCE TOTAL │ FUEL TOTAL │"),
        row4,
    };
    for (int k = 1; k <= 8; ++k) {
        std::string name = "WAYPOINT " + std::to_string(k);
        // The name overwrites the start of the TAKEOFF row: "WAYPOINT 1" has 10 characters, so the
        // rest is taken from the 11th on and the box bars stay in their columns.
        rows.push_back(name + row4.substr(name.size()));
    }
    rows.push_back("                                    " + text::Cp437("└──────────┴────────────────┴────────────┘"));
    rows.push_back("     THE TOTAL FUEL REQUIRED IS        POUNDS.  THIS AMOUNT OF FUEL");
    rows.push_back("     WILL BE PROVIDED BY THE FOLLOWING MINIMUM TANK/TANK COMBINATION.");
    rows.push_back("       INTERNAL    CENTERLINE    WING    OUT OF RANGE");
    rows.push_back("");
    rows.push_back("     THE ABOVE TANK/COMBINATION PROVIDES        POUNDS OF FUEL.");
    return rows;
}

ui::FieldDef Field(bool editable, int row, int col, int width) {
    ui::FieldDef d;
    d.code = editable ? ui::Field::Editable : ui::Field::Display;
    d.row = row;
    d.col = col;
    d.width = width;
    d.colour = ui::Colour::EntryField;
    d.flag = 99;
    d.valid = " ";
    d.number = true;
    return d;
}

// The order of the entries is the field numbering that ManualFieldsState uses, so an entry added
// or moved renumbers those after it. Fields 1 and 2 are weight and drag; row k starts at 3 + 6k,
// which makes WAYPOINT 8's altitude 3 + 48 = 51; 57 is the total fuel, 58 to 61 the tank marks and
// 62 the fuel provided.
std::vector<ui::FieldDef> FieldTable() {
    std::vector<ui::FieldDef> t;
    t.push_back(Field(true, 5, 35, 6));
    t.push_back(Field(true, 5, 57, 6));
    // TAKEOFF is row 0, WAYPOINT k row k; WAYPOINT 8's altitude is the landing, not typed.
    for (int k = 0; k <= 8; ++k) {
        // Field rows run 4 ahead of the label rows: TAKEOFF is printed at row 4 and its fields sit
        // at row 8.
        int row = 8 + k;
        t.push_back(Field(k != 8, row, 13, 5));
        t.push_back(Field(k != 0, row, 20, 5));
        t.push_back(Field(k != 0, row, 30, 4));
        t.push_back(Field(false, row, 41, 6));
        t.push_back(Field(false, row, 55, 6));
        t.push_back(Field(false, row, 70, 6));
    }
    t.push_back(Field(false, 18, 34, 6));
    for (int col : {7, 19, 33, 41}) {
        t.push_back(Field(false, 20, col, 1));
        t.back().number = false;  // the tank marks
    }
    t.push_back(Field(false, 22, 43, 6));
    return t;
}

// The form as shown: the landing altitude as its row will take it, whatever field 51 holds
// until that row is computed.
void ToValues(const ManualFieldsState& form, std::vector<std::string>& values) {
    // Fields counts from 1 and values from 0, so field n is values[n - 1].
    values.assign(form.Fields + 1, form.Fields + 1 + kManualFieldCount);
    values[kManualLandingAltitudeField - 1] = ManualLandingAltitudeShown(form);
}

// The typed fields back into the form; the landing altitude is never typed.
void FromValues(const std::vector<std::string>& values, ManualFieldsState& form) {
    // The landing altitude is skipped because values holds the text made for display, which must
    // not replace what the form keeps there.
    for (int n = 1; n <= kManualFieldCount && n <= static_cast<int>(values.size()); ++n)
        if (n != kManualLandingAltitudeField) form.Fields[n] = values[n - 1];
}

void SetUpScreen(std::vector<std::string>& values) {
    ui::DIRLIST(kWorkFileName, "AHSR");
    // The work file of an earlier report goes at entry; a new one is written only when the screen
    // is left.
    if (dos::FileExists(kWorkFileName)) dos::DeleteFile(kWorkFileName);
    ui::INPTDFLT(2, 1, "");
    if (!ui::NOWIND(kWindow)) ui::KILLWIND(kWindow);
    ui::MAKEWIND(kWindow, "@Manual Mission Entry", 2, 1, 80, ui::ScreenRows() - 2, ui::Colour::ReportWindow, ui::Border::TitledFlat);
    std::vector<std::string> labels = Labels();
    // An empty label still takes up its row, which keeps the later labels level with their fields.
    for (size_t i = 0; i < labels.size(); ++i)
        if (!labels[i].empty()) ui::PRINTW(labels[i], static_cast<int>(i) + 1, 1);
    ui::INFOLINE(kEnterInfo);
    values.assign(kManualFieldCount, "");
    ui::SETINPT(kForm, 80, "E1", FieldTable(), values, ui::Colour::Highlight);
    int field = 1, key = 0;
    ui::MULTINPT(kForm, field, "VIEW", key, values);
}

// Fills the form from the previous visit; true when the first pass must recompute it.
bool OfferPreviousData(ManualFieldsState& form) {
    // A re-entry takes the saved form without asking. Otherwise the question comes only when
    // something was saved, and any answer but Y leaves the defaults in place.
    if (Shell.ManualReentry) {
        form = SavedManualFields;
        return true;
    }
    if (!ManualAnyField(SavedManualFields)) return false;
    ui::INFOLINE("  Press Y if you want the fields filled with data you've already entered.");
    std::string answer = "Y";
    ui::GETANS(" Do you want to load your previous data? (Y/N) ", "YN", answer, 9, 100, ui::Colour::Notice,
               ui::Border::Shadowed);
    ui::INFOLINE(kEnterInfo);
    if (answer != "Y") return false;
    form = SavedManualFields;
    return true;
}

void WriteReport(const ManualFieldsState& form) {
    if (WriteWorkFile(ManualReportLines(form))) return;
    ui::ErrorBox(WorkFileWriteError());
}

}  // namespace

// Each pass reads the form, computes it and shows the result, until Escape.
void RunManualEntry() {
    std::vector<std::string> values;
    SetUpScreen(values);
    ManualFieldsState form;
    ManualDefaults(form);
    bool recompute = OfferPreviousData(form);

    int field = 1;
    for (;;) {
        ManualPassState pass;
        ManualStartPass(form, pass);
        int key = 0, left = 0;
        // A form just loaded is computed before any input is awaited: key and left stay 0 for this
        // pass, and the next one edits.
        if (recompute) {
            recompute = false;
        } else {
            ToValues(form, values);
            ui::MULTINPT(kForm, field, "U", key, values);
            FromValues(values, form);
            left = field > 0 ? field : -1;
        }
        ManualRunSteps(form, pass, left, ReadFuelSettings());
        // Show the results now: the F1 question and the menu bar come up over this form.
        ToValues(form, values);
        // Copies go to the display call, so that the field to resume at and the key tested below
        // stay as the edit left them.
        int shownField = field, shownKey = 0;
        ui::MULTINPT(kForm, shownField, "VIEW", shownKey, values);

        // Escape is tested after the computation, so the last typed value is in the saved form and
        // the report.
        if (key == ui::Key::Esc) break;
        if (key == 1) {
            std::string answer = "Y";
            ui::GETANS("Do you want to clear all data?  Y/N", "YN", answer, 9, 100, ui::Colour::Notice,
                       ui::Border::Shadowed);
            // The cleared form reaches the screen through ToValues at the start of the next pass.
            if (answer == "Y") ManualClearAll(form);
        }
    }

    // Saved before the report is written, so the data can be offered again even when that write
    // fails.
    SavedManualFields = form;
    WriteReport(form);
}
