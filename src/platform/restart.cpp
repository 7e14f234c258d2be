// Going on as a new start of the program: exec, as DOS's batch file starts it again; the
// program's own executable; a key on the terminal.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"

namespace dos {

std::string OwnExecutable(const std::string& argv0) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    if (char* real = ::realpath(argv0.c_str(), nullptr)) {
        std::string self = real;
        std::free(real);
        return self;
    }
    return argv0;
}

// The message about a missing emulator would be wiped at once by the batch file's CLS and the
// new start: it stays until a key is pressed.
void WaitForKey() {
    if (!::isatty(STDIN_FILENO)) return;
    std::fputs("Press any key to continue . . .", stdout);
    std::fflush(stdout);
    termios old{};
    if (::tcgetattr(STDIN_FILENO, &old) != 0) return;
    termios raw = old;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcflush(STDIN_FILENO, TCIFLUSH);  // a key typed before the message does not answer it
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char key;
    while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fputs("\n", stdout);
}

// Replaces this process by the new start; the directory lock goes with the exec.
int StartProgramAgain(const std::string& self, const std::vector<std::string>& args) {
    std::fflush(nullptr);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string path = self.empty() ? "/proc/self/exe" : self;
    ::execv(path.c_str(), argv.data());
    std::fprintf(stderr, "Cannot start Tankplot again: %s\n", std::strerror(errno));
    return 126;
}

}  // namespace dos
