// The efficiency correction factor dialog.
#include "shell/settings.h"

#include "platform/text.h"
#include "state/settings_file.h"
#include "state/state.h"
#include "ui/toolkit.h"

void AskEfficiencyFactor() {
    ui::INPTDFLT(1, 1, "");
    // Zero counts as "not set yet" and becomes the normal 5 before the field is filled.
    if (Settings.EfficiencyFactor == 0) Settings.EfficiencyFactor = 5;
    // Digits only, so that 10 fits the two-character field.
    std::string value = text::Digits(Settings.EfficiencyFactor);
    // Only a factor in range ends the loop; `key` is not looked at, so no key cancels the dialog
    // here. An entry of 11 beeps and asks again, leaving the setting unchanged.
    for (;;) {
        int key = 0;
        ui::INPTWIND("@Set the Efficiency Correction Factor (1-10, 5 is normal): ", "0", 100, 100, 2,
                     ui::Colour::Bright + ui::Colour::Window, "", value, key, ui::Border::Shadowed);
        const int factor = FactorFromText(value);
        if (factor >= 1 && factor <= 10) {
            Settings.EfficiencyFactor = factor;
            break;
        }
        ui::BEEP();
    }
    ui::CLOSINPT(1);
}
