// Printing the current report and the knee board sheet on the printer (LPT1).
#pragma once

#include <string>

void PrintReport();
void PrintKneeBoard();

// Shows `prompt` until the printer is ready; false when the user leaves with Esc.
bool AwaitPrinter(const std::string& prompt);
// Sends one printout; a printer fault shows its message box.
void SendToPrinter(const std::string& bytes);
