// A fresh program state: every subsystem's module-level state as at a first start.
#pragma once

// Resets the shell state, the settings, the manual fields, the menu table, the Mission, the
// report line store, the file utilities, backup and restore, the toolkit (screen, windows,
// menus, forms, key queue; the backend stays), the DOS services (keyboard buffer, printer
// capture, clock) and the executable a batch file starts again. Start-up calls it first;
// tests call it for a fresh program.
void ResetAll();
