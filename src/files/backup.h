#pragma once
void BackupGameFiles();
void RestoreGameFiles();
// Forgets the state of the last backup or restore.
void ResetBackup();
