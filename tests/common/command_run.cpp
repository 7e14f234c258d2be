/*
 * Runs a shell command with its two output streams redirected to scratch files, then reads them
 * back as bytes.
 */
#include "command_run.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "test_system.h"

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

CommandOutcome RunCapturing(const std::string& command, const std::string& scratchDir) {
    const std::string out = scratchDir + "/.out", err = scratchDir + "/.err";
    CommandOutcome r;
    // std::system waits for the shell to end, so the files are read afterwards.
    r.status = ExitStatusOf(std::system((command + " >" + out + " 2>" + err).c_str()));
    r.out = FileBytes(out);
    r.err = FileBytes(err);
    return r;
}
