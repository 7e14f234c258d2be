#pragma once
void SaveReport();
void LoadReport();
