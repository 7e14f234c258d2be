// The manual flight entry calculator's arithmetic over the 62 field texts, without the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/manual_fields.h"
#include "state/state.h"

constexpr int kManualTotalField = 57;     // total fuel required
constexpr int kManualProvidedField = 62;  // fuel the marked combination provides
constexpr int kManualLandingAltitudeField = 51;  // WAYPOINT 8's altitude, a copy of field 3

// The weight and drag a pass works with, read from fields 1 and 2.
struct ManualPassState {
    int32_t weight = 0;
    int16_t drag = 0;
};

void ManualDefaults(ManualFieldsState& form);  // the form as a first visit shows it
void ManualClearAll(ManualFieldsState& form);  // F1 answered "Y"
bool ManualAnyField(const ManualFieldsState& form);

// Start of an editing pass, before the user edits: weight and drag read from the texts as
// they stand. The landing altitude takes the take-off altitude in ManualRunSteps.
void ManualStartPass(ManualFieldsState& form, ManualPassState& pass);
// The computing of a pass after the user left field `leftField` (0: a recompute pass, which
// starts at the weight-and-drag step), then the tank step; the legs are computed with `s`.
void ManualRunSteps(ManualFieldsState& form, ManualPassState& pass, int leftField, const FuelSettings& s);
// WAYPOINT 8's altitude as its row will fly it: the take-off altitude (field 3) rounded down
// to hundreds and kept within 100 to 70000, in number text form; empty when field 3 is.
std::string ManualLandingAltitudeShown(const ManualFieldsState& form);
// ManualStartPass followed by ManualRunSteps.
void ManualCompute(ManualFieldsState& form, int leftField, const FuelSettings& s);

// The 18 lines of the manual entry report (more only when a field text is too long for its
// column).
std::vector<std::string> ManualReportLines(const ManualFieldsState& form);
