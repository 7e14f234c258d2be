#pragma once
void BackupGameFiles();
void RestoreGameFiles();
