#pragma once
// Shows Data menu table 1 to 4 in window 6 until a key is pressed.
void ShowReferenceTable(int item);
