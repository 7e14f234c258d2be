// A headless run of the program on a queue of keys, ticks and actions in their order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "shell/shell.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

// `queue` fills the key queue; the program's exit code, or -1 when it ran out of keys.
inline int RunQueued(const std::vector<std::string>& args, const std::function<void()>& queue) {
    ui::StartHeadless();
    ui::ResetToolkit();
    dos::StuffKeyboard("");
    queue();
    try {
        return RunShell(args, true);
    } catch (const ui::KeysExhausted&) {
        return -1;
    }
}
