// tp-gamefile: writes game files from plain description files.
//   tp-gamefile -o OUTDIR DESCRIPTION...
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "lib/gamefile_writer.h"

int main(int argc, char** argv) {
    std::string outDir = ".";
    int files = 0, first = 1;
    if (argc > 2 && std::string(argv[1]) == "-o") {
        outDir = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: tp-gamefile [-o OUTDIR] DESCRIPTION...\n");
        return 2;
    }
    for (int i = first; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tp-gamefile: cannot read %s\n", argv[i]);
            return 1;
        }
        std::stringstream all;
        all << in.rdbuf();
        std::string error;
        int n = gamefile::WriteFromDescription(all.str(), outDir, error);
        if (n < 0) {
            std::fprintf(stderr, "tp-gamefile: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        files += n;
    }
    std::printf("tp-gamefile: %d files written to %s\n", files, outDir.c_str());
    return 0;
}
