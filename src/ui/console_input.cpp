// The Windows console's keys and mouse as DOS key codes: the rules of the Windows backend that
// need no system header.
#include "platform/text.h"
#include "ui/internal.h"
#include "ui/toolkit.h"

namespace ui::detail {

namespace {

// PC scan codes of the letters, as DOS reports Alt and a letter (256 x scan code).
int AltLetterScan(unsigned letter) {
    static const unsigned char kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    return kScan[letter - 'A'];
}

}  // namespace

int ConsoleKeyCode(unsigned virtualKey, unsigned ch, unsigned long controlState) {
    using namespace console;
    const bool shift = (controlState & Shift) != 0;
    const bool ctrl = (controlState & (LeftCtrl | RightCtrl)) != 0;
    const bool alt = (controlState & (LeftAlt | RightAlt)) != 0;
    switch (virtualKey) {
        case VkUp: return Key::Up;
        case VkDown: return Key::Down;
        case VkLeft: return Key::Left;
        case VkRight: return Key::Right;
        case VkPrior: return Key::PgUp;
        case VkNext: return Key::PgDn;
        case VkHome: return Key::Home;
        case VkEnd: return Key::End;
        case VkInsert: return Key::Insert;
        case VkDelete: return Key::Delete;
        case VkEscape: return Key::Esc;
        case VkReturn: return Key::Enter;
        case VkBack: return Key::Backspace;
        case VkTab: return shift ? Key::ShiftTab : Key::Tab;
        default: break;
    }
    if (virtualKey >= VkF1 && virtualKey <= VkF10) return Key::F(static_cast<int>(virtualKey - VkF1) + 1);
    // Alt with a letter; Ctrl and Alt together is AltGr, which types a character.
    if (alt && !ctrl && virtualKey >= 'A' && virtualKey <= 'Z') return 256 * AltLetterScan(virtualKey);
    if (ch == 0 || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;  // half of a character beyond CP437 anyway
    if (ch == '\n' || ch == '\r') return Key::Enter;
    if (ch == 127) return Key::Backspace;
    if (ch < 128) return static_cast<int>(ch);
    const int b = text::ByteOf(static_cast<char32_t>(ch));
    return b > 0 ? b : 0;
}

bool ConsoleMouseKey(int x, int y, unsigned long buttons, unsigned long flags, unsigned long& held,
                     TermKey& out) {
    using namespace console;
    if (flags == HorizontallyWheeled) return false;
    if (flags == Wheeled) {
        // The high word is the signed distance turned: away from the user is up.
        const bool up = (buttons & 0x80000000UL) == 0;
        out = TermKey{up ? Key::Up : Key::Down, 0, 0, 0};
        return true;
    }
    const unsigned long before = held;
    held = buttons;
    if (flags == Moved) {
        out = TermKey{0, y + 1, x + 1, 3};
        return true;
    }
    const unsigned long pressed = buttons & ~before;
    if (pressed & LeftButton) {
        out = TermKey{0, y + 1, x + 1, 1};
        return true;
    }
    if (pressed & RightButton) {
        out = TermKey{0, y + 1, x + 1, 2};
        return true;
    }
    return false;
}

int ConsoleEventSignal(unsigned long type) {
    if (type == console::CtrlCEvent || type == console::CtrlBreakEvent) return 2;
    return type == console::CtrlCloseEvent ? 1 : 15;
}

}  // namespace ui::detail
