// The manual flight entry calculator's screen.
#pragma once

void RunManualEntry();
