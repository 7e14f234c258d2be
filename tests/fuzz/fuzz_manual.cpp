// The manual calculator's 62 field texts as any texts: the numeric parse and the whole recompute.
#include <cstdint>
#include <string>

#include "analysis/manual_calc.h"
#include "fuzz_common.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto parts = fuzz::Split(data + 1, size - 1, 62, "\n");
    ResetSettings();
    ManualFieldsState form;
    ManualDefaults(form);
    for (int i = 1; i <= 62; ++i)
        if (!parts[static_cast<size_t>(i - 1)].empty() || (data[0] & 2))
            form.Fields[i] = parts[static_cast<size_t>(i - 1)];
    ManualCompute(form, 1 + data[0] % 62, ReadFuelSettings());
    ManualCompute(form, 1, ReadFuelSettings());
    ManualReportLines(form);
    return 0;
}
