// Running Falcon and its companion programs: a batch file runs the program and then starts
// Tankplot again with the same command line.
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "reports/work_file.h"
#include "state/settings_file.h"
#include "shell/shell.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace {

struct ProgramFile {
    const char* selected;
    const char* file;
    const char* missing;
};

const ProgramFile kPrograms[] = {
    {"Falcon3", "FALCON3.EXE", "FALCON3.EXE cannot be found.  Hit any Key."},
    {"Falcnr", "Falcnr.EXE", "FALCNR.EXE cannot be found.  Hit any Key."},
    {"F3Maps", "F3Maps.EXE", "F3MAPS.EXE cannot be found.  Hit any Key."},
};

const char* const kBatchName = "TANKTEMP.BAT";

std::string CannotWrite(const std::string& name, int error) {
    const std::string link = dos::LinkRefusal(name, error);
    return (link.empty() ? name + " cannot be written." : link + "!") + "  Hit any Key.";
}

}  // namespace

std::vector<std::string> BatchFileLines() {
    return {
        "@Echo Off",
        "REM This is a temporary file used by Tankplot for shelling to",
        "REM other programs.  It may be deleted at your leisure.",
        "CALL " + Shell.SelectedProgram,
        "CLS",
        "Tankplot " + Shell.CommandLine,
    };
}

void RunProgram() {
    const ProgramFile* program = nullptr;
    for (const auto& p : kPrograms)
        if (Shell.SelectedProgram == p.selected) program = &p;
    if (program == nullptr) return;
    if (!FileExists(program->file)) {
        ui::ErrorBox(program->missing);
        return;
    }
    // The file the check found is the one that runs, even where another bears the name.
    const std::string found = dos::AbsoluteHostPath(dos::HostPath(program->file));
    const std::vector<std::string> lines = BatchFileLines();
    int error = 0;
    if (!dos::WriteFileAtomic(kBatchName, text::JoinCrLf(lines), &error)) {
        ui::ErrorBox(CannotWrite(kBatchName, error));
        return;
    }
    // Written before the screen goes, so that a failure can still be shown: leaving without
    // the settings would lose the mission to analyse on the way back.
    if (!WriteSettings(&error)) {
        ui::ErrorBox(CannotWrite(kConfigName, error));
        return;
    }
    ui::CLEARSCREEN(ui::Colour::Plain);
    DeleteWorkFile();
    ui::STUFFKB("TankTemp\r");
    dos::StuffedTextRunsBatch(kBatchName, lines, {{Shell.SelectedProgram, found}});
    // A second Tankplot started while the game runs would refuse the way back.
    dos::KeepDirectoryForStuffedText();
    ui::EndProgram(0);
}
