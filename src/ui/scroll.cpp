// Pick lists and scrolling views in the active window.
#include <algorithm>

#include "platform/text.h"
#include "ui/internal.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

// SCRLSTYL's two settings last until they are set again or ResetScroll runs. SCRLWIND copies the
// other fields on entry and clears them, so they serve one list.
struct ScrollState {
    bool scrollBar = false;
    unsigned char highlight = Colour::Highlight;
    std::string exitKeys;  // for the next SCRLWIND only
    int idleMs = 0;        // SCRLIDLE, for the next SCRLWIND only
    bool (*idle)() = nullptr;
    intptr_t wake = -1;  // SCRLWAKE
    int (*nextLook)() = nullptr;
};
ScrollState Scroll;

// Gives 1 to 10 for an F key whose digit is in `exitKeys`, else 0. F10 is written as 0, since 10 %
// 10 is 0: "30" lets F3 and F10 end the list.
int ExitFKey(const std::string& exitKeys, int key) {
    for (int n = 1; n <= 10; ++n)
        if (key == Key::F(n) && exitKeys.find(static_cast<char>('0' + n % 10)) != std::string::npos) return n;
    return 0;
}

void DrawBar(const detail::Box& b, unsigned char attr, int position, int count) {
    int rows = detail::InnerRows(b), col = b.left + b.width - 1, top = detail::InnerTop(b);
    if (rows < 3 || count < 1) return;
    PutCell(top, col, 24, attr);
    PutCell(top + rows - 1, col, 25, attr);
    int track = rows - 2;
    // The first position maps to cell 0 and the last to track - 1: on an 8-cell track, position 25
    // of 50 gives 24 * 7 / 49 = 3. A count of 1 is handled apart because it would divide by zero.
    int thumb = count <= 1 ? 0 : (position - 1) * (track - 1) / (count - 1);
    for (int i = 0; i < track; ++i) PutCell(top + 1 + i, col, i == thumb ? 219 : 176, attr);
}

}  // namespace

namespace detail {
void ResetScroll() { Scroll = ScrollState{}; }
}  // namespace detail

void SCRLSTYL(int scrollBar, int /*unused*/, int highlightColour) {
    Scroll.scrollBar = scrollBar != 0;
    Scroll.highlight = detail::AttrOf(highlightColour);
}

void SCRLOPT(const std::string& exitKeys) { Scroll.exitKeys = text::Upper(exitKeys); }

void SCRLIDLE(int milliseconds, bool (*check)()) {
    Scroll.idleMs = milliseconds > 0 ? milliseconds : 0;
    Scroll.idle = Scroll.idleMs > 0 ? check : nullptr;
}

void SCRLWAKE(intptr_t wake, int (*nextLook)()) {
    Scroll.wake = wake;
    Scroll.nextLook = nextLook;
}

void SCRLWIND(const std::vector<std::string>& list, const std::vector<std::string>& info, int count,
              const std::string& options, int& item, int& row, int& key, int firstCol) {
    // Taken and cleared before a callback runs, so a list opened from inside one does not inherit
    // these settings.
    const std::string exits = Scroll.exitKeys;
    Scroll.exitKeys.clear();
    const int idleMs = Scroll.idleMs;
    bool (*const idle)() = Scroll.idle;
    const intptr_t wake = idle ? Scroll.wake : -1;
    int (*const nextLook)() = idle ? Scroll.nextLook : nullptr;
    Scroll.idleMs = 0;
    Scroll.idle = nullptr;
    Scroll.wake = -1;
    Scroll.nextLook = nullptr;
    // The time of the next check, -1 for none until the handle wakes the wait.
    auto due = [&](int ms) { return ms < 0 ? -1 : Milliseconds() + ms; };
    long long nextCheck = !idle ? 0 : nextLook ? due(nextLook()) : due(idleMs);
    // A key, or Key::None when the check asked the list to end; keys do not put the check off.
    auto waitKey = [&]() -> int {
        if (!idle) return GETKEY();
        for (;;) {
            // `nextCheck` lives outside the lambda, so returning a key leaves the deadline alone.
            // A check that is due runs before the next key is read.
            const long long left = nextCheck < 0 ? -1 : nextCheck - Milliseconds();
            if (nextCheck >= 0 && left <= 0) {
                // The next deadline counts from before the check, so the time the check takes is
                // not added to `idleMs`. `nextLook` is asked again afterwards, since the check may
                // have changed its answer.
                nextCheck = due(nextLook ? nextLook() : idleMs);
                if (idle()) return Key::None;
                nextCheck = nextLook ? due(nextLook()) : nextCheck;
                continue;
            }
            const int k = wake >= 0 ? GETKEYWAKE(static_cast<int>(left), wake) : GETKEYWAIT(static_cast<int>(left));
            if (k != Key::None) return k;
            if (wake >= 0) nextCheck = Milliseconds();  // woken: look now
        }
    };
    detail::Box b;
    unsigned char attr = 7;
    // Without an active window the box starts at 0 and is two cells larger than the screen each
    // way, so its edges fall outside the 1-based screen.
    if (!detail::ActiveBox(b, attr)) b = detail::Box{0, 0, kCols + 2, kRows + 2, 1};
    count = std::clamp(count, 0, static_cast<int>(list.size()));
    const bool view = text::Upper(options).find('L') != std::string::npos;
    const int rows = std::max(1, detail::InnerRows(b)), width = detail::InnerWidth(b);
    const int top0 = detail::InnerTop(b), left0 = detail::InnerLeft(b);
    int widest = 0;
    for (int i = 0; i < count; ++i) widest = std::max(widest, static_cast<int>(list[static_cast<size_t>(i)].size()));
    const int maxShift = std::max(0, widest - width);
    int shift = std::clamp(firstCol - 1, 0, maxShift);
    // The last top row that still fills the window: 50 items in 10 rows give 41. In an L view this
    // bounds `cur`, which is then the top line shown.
    const int maxTop = std::max(1, count - rows + 1);
    int cur = std::clamp(item, 1, std::max(1, count));
    int hrow = row >= 1 && row <= rows ? row : std::min(cur, rows);  // row of the current item
    // Puts `target` current; the window scrolls only as far as needed unless keepRow.
    auto place = [&](int target, bool keepRow) {
        target = std::clamp(target, 1, std::max(1, view ? maxTop : count));
        if (!view) {
            // `cur` and `hrow` must still hold the old position here, as they give the old top
            // row. With 10 rows, Down from item 10 on row 10 moves the top from 1 to 2. PgDn from
            // item 45 of 50 on row 5 asks for top 46, is held to 41 and puts item 50 on row 10.
            int top = keepRow ? target - hrow + 1 : cur - hrow + 1;
            top = std::min(std::max(top, target - rows + 1), target);
            top = std::clamp(top, 1, maxTop);
            hrow = target - top + 1;
        } else {
            hrow = 1;
        }
        cur = target;
    };
    // Makes the caller's item and row agree: item 2 on row 5 would need a top of -2, so it goes to
    // row 2.
    place(cur, true);
    Screen& s = TheScreen();
    s.cursorRow = s.cursorCol = 0;
    auto infoText = [&]() -> std::string {
        if (info.empty()) return "";
        if (info.size() == 1) return info[0];
        return cur >= 1 && cur <= static_cast<int>(info.size()) ? info[static_cast<size_t>(cur - 1)] : "";
    };
    for (;;) {
        int top = view ? cur : cur - hrow + 1;
        for (int r = 0; r < rows; ++r) {
            int idx = top + r;
            std::string line = idx >= 1 && idx <= count ? list[static_cast<size_t>(idx - 1)] : "";
            line = static_cast<int>(line.size()) > shift ? line.substr(static_cast<size_t>(shift)) : "";
            line.resize(static_cast<size_t>(width), ' ');
            PutText(top0 + r, left0, line, !view && r + 1 == hrow && count > 0 ? Scroll.highlight : attr);
        }
        if (Scroll.scrollBar && count > rows) DrawBar(b, attr, cur, view ? maxTop : count);
        INFOLINE(infoText());
        int k = waitKey();
        if (k == Key::None) {
            key = 0;
            break;
        }
        // A mouse press arrives as Enter with MouseRow() set. On the bar it becomes a movement
        // key: with 10 rows, row 1 is Up, 2 to 5 PgUp, 6 to 9 PgDn, 10 Down. On an item it stays
        // Enter, so one click picks the item and ends the list.
        if (MouseRow() > 0 && k == Key::Enter) {
            int r = MouseRow() - top0 + 1, c = MouseCol();
            bool inside = r >= 1 && r <= rows && c >= b.left && c < b.left + b.width;
            if (Scroll.scrollBar && inside && c == b.left + b.width - 1) {
                k = r == 1 ? Key::Up : r == rows ? Key::Down : (r <= rows / 2 ? Key::PgUp : Key::PgDn);
            } else if (!view) {
                if (!inside || top + r - 1 > count) continue;
                cur = top + r - 1;
                hrow = r;
            }
        }
        if (k == Key::Enter || k == Key::Esc) {
            key = k;
            break;
        }
        if (int fk = ExitFKey(exits, k); fk > 0) {
            key = fk;
            break;
        }
        if (k == Key::Up || k == Key::Down) {
            place(cur + (k == Key::Up ? -1 : 1), false);
        } else if (k == Key::PgUp || k == Key::PgDn) {
            place(cur + (k == Key::PgUp ? -rows : rows), true);
        } else if (k == Key::Home) {
            place(1, false);
        } else if (k == Key::End) {
            place(count, false);
        } else if (k == Key::Left) {
            shift = std::max(0, shift - 1);
        } else if (k == Key::Right) {
            shift = std::min(maxShift, shift + 1);
        }
    }
    // An empty list reports item 0, although `cur` is held at 1 inside the loop.
    item = count > 0 ? cur : 0;
    row = hrow;
}

}  // namespace ui
