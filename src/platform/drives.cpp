// Drives on Linux: the one drive is C; the floppy drives are never ready; device names are
// plain names.
#include "platform/dos.h"

namespace dos {

bool FloppyReady(int) { return false; }

char CurrentDriveLetter() { return 'C'; }

bool HasDrive(char letter) { return letter == 'C' || letter == 'c'; }

bool SelectDriveLetter(char letter) { return HasDrive(letter); }

bool NamesDevice(const std::string&) { return false; }

}  // namespace dos
