// A headless run of the program on a queue of keys, ticks and actions in their order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/reset_all.h"
#include "shell/shell.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

// From a fresh state, as the program starts; `queue` then fills the key queue (and may set
// up what a reset undoes, such as a captured printer). The program's exit code, or -1 when it
// ran out of keys.
inline int RunQueued(const std::vector<std::string>& args, const std::function<void()>& queue) {
    ui::StartHeadless();
    ResetAll();
    queue();
    try {
        return RunShell(args, true);
    } catch (const ui::KeysExhausted&) {
        return -1;
    }
}
