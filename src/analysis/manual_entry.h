// The manual flight entry calculator.
#pragma once

#include <string>

// The calculator's 62 field texts as last left (fields 1..62 at index 1..62; index 0 unused).
struct ManualFieldsState {
    std::string Fields[63];
};
inline ManualFieldsState SavedManualFields;

void RunManualEntry();
