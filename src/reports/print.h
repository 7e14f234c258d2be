#pragma once
void PrintReport();
void PrintKneeBoard();
