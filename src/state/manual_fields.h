// The manual calculator's field texts as last left, shared by the calculator and save/load.
#pragma once

#include <string>

constexpr int kManualFieldCount = 62;

// Fields 1..62 at index 1..62; index 0 unused.
struct ManualFieldsState {
    std::string Fields[kManualFieldCount + 1];
};
inline ManualFieldsState SavedManualFields;

inline void ResetManualFields() { SavedManualFields = ManualFieldsState{}; }
