// tankplot-report --serve: the live card of one game directory, served by the serve module
// with the missions read, drawn and watched here.
#pragma once

#include <string>

// Serves until Ctrl-C, SIGTERM or a closed terminal; the exit status. listen: "ADDR:PORT"
// ("[ADDR]:PORT" for IPv6), empty for the default.
int Serve(const std::string& dir, const std::string& listen);

// "ADDR:PORT" or "[ADDR]:PORT" split; false when it is neither or the port is no number up to
// 65535. The address is checked by whoever binds it.
bool SplitListenAddress(const std::string& text, std::string& address, int& port);
// Whether an address keeps the server to this machine without a token: 127.0.0.1 or ::1.
bool IsPlainLoopback(const std::string& address);
