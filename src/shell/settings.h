// The efficiency correction factor dialog.
#pragma once

// Model, Efficiency...: asks until a factor of 1 to 10 is given.
void AskEfficiencyFactor();
