// tp-gamefile: writes game files from plain description files.
//   tp-gamefile -o OUTDIR DESCRIPTION...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "lib/gamefile_writer.h"

namespace {

// Adjacent literals join into one string, and fputs adds no newline, so each line carries its own
// \n. Nothing here drives the parsing, which WriteFromDescription does, so a change to the
// description format has to be repeated in this text by hand.
const char* const kUsage =
    "usage: tp-gamefile [-o OUTDIR] DESCRIPTION...\n"
    "Writes the game files that the description files name into OUTDIR (default .).\n"
    "\n"
    "A description is lines of words; \"#\" starts a comment line. A file starts with\n"
    "its kind and name, optionally \"size N\" for another size than the usual one:\n"
    "  campaign NAME.CAM          11828 bytes\n"
    "  squad-mission NAME.FLA     Red Flag squad mission, 1506 bytes\n"
    "  template NAME.?FM          Red Flag template, 1504 bytes\n"
    "  squad NAME.SQU             squad file\n"
    "  names SQDNAMES.STR         squadron name table\n"
    "  text NAME.MTV              CR LF text lines\n"
    "  data NAME size N           N made-up bytes\n"
    "In a campaign, squad mission or template:\n"
    "  flight TYPE...             one aircraft type code each (3 = F-16)\n"
    "  wp X Y ALT SPEED ACTION    a waypoint of the flight above, ALT in 100 ft\n"
    "  loadout SLOT=COUNT... [*N] a running aircraft's stores, N times (slots 2-20\n"
    "                             weapons, 21 centerline tank, 22 wing tanks)\n"
    "  poke OFFSET BYTE           a raw byte, written last\n"
    "In a squad file:\n"
    "  number N, theatre WORD, rank N, leader NAME CALLSIGN,\n"
    "  pilot NAME CALLSIGN STATUS1 STATUS2, poke OFFSET BYTE\n"
    "In names and text: \"name TEXT\" or \"line TEXT\", TEXT the rest of the line after\n"
    "one blank. See tools/sample/*.txt.\n";

}  // namespace

// Handles the descriptions in argument order and stops at the first failure, leaving in place what
// earlier ones wrote. Returns 0 on success or help, 1 when a description cannot be read or written
// out, 2 when none is given.
int main(int argc, char** argv) {
    std::string outDir = ".";
    int files = 0, first = 1;
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Recognized only as the first argument; argc > 2 ensures argv[2] exists. With "-o out" alone,
    // first becomes 3, equal to argc, and the usage check below ends the run.
    if (argc > 2 && std::string(argv[1]) == "-o") {
        outDir = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    for (int i = first; i < argc; ++i) {
        // Binary mode keeps line endings as they are in the file, so the parser gets the same
        // bytes on every platform.
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tp-gamefile: cannot read %s\n", argv[i]);
            return 1;
        }
        std::stringstream all;
        all << in.rdbuf();
        std::string error;
        int n = gamefile::WriteFromDescription(all.str(), outDir, error);
        // Tested before the sum, so that a -1 never lowers the total.
        if (n < 0) {
            std::fprintf(stderr, "tp-gamefile: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        files += n;
    }
    std::printf("tp-gamefile: %d files written to %s\n", files, outDir.c_str());
    return 0;
}
