// Where the game may be when it is not in the current directory: the drive C that the player's
// DOSBox configurations mount.
#pragma once

#include <string>
#include <vector>

// The `mount c PATH` lines of the [autoexec] section of a DOSBox configuration file's text,
// PATH with a leading "~" taken as `home`; relative paths are left out (DOSBox takes them from
// wherever it was started).
std::vector<std::string> DosboxDriveC(const std::string& configText, const std::string& home);

// One line for each directory, among the drives C of the DOSBox, DOSBox Staging and DOSBox-X
// configurations under `home` (~/.dosbox/*.conf, `configHome`/dosbox/*.conf and
// `configHome`/dosbox-x/*.conf), that holds FALCON3.EXE in any letter case, in the drive or up
// to two folders below it: "Your DOSBox configuration mounts C: on ~/dos; FALCON3.EXE is in
// ~/dos/FALCON3: tankplot --game ~/dos/FALCON3", in lines of at most 79 columns with the command
// whole on the last. configHome empty: home/.config.
std::vector<std::string> DosboxGameHints(const std::string& home, const std::string& configHome);

// The same on Windows, where `mount c C:\DOS` names a Windows folder (a drive letter, ":" and
// "\"; relative paths are left out): the drives C of the configurations (*.conf) in each of
// `configDirs`, as DOSBox 0.74-3 and DOSBox Staging keep them in %LOCALAPPDATA%\DOSBox and
// DOSBox-X beside its program, and a command in cmd's form:
// "...FALCON3.EXE is in C:\DOS\FALCON3: tankplot --game C:\DOS\FALCON3".
std::vector<std::string> DosboxDriveCWindows(const std::string& configText);
std::vector<std::string> DosboxGameHintsWindows(const std::vector<std::string>& configDirs);
