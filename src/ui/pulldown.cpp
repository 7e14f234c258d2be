// The pull-down menu bar.
#include <algorithm>

#include "platform/dos.h"
#include "platform/text.h"
#include "ui/internal.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

struct Item {
    std::string text;  // as shown, without the "@"
    int hot = -1;      // index of the hot key in text, -1 for none
    bool separator = false;
    // 0 for an item that can be chosen; any other value is the colour it is drawn in and bars it
    // from being chosen.
    int mark = 0;
};

struct Menu {
    std::string title, help;
    int titleCol = 0;  // screen column of the title's first letter
    std::vector<Item> items;
};

struct PulldownState {
    int row = 1, col = 1, width = 80;
    std::vector<Menu> menus;
    unsigned char attr = Colour::MenuBar, hotAttr = Colour::MenuHotKey;
    int listBorder = Border::Shadowed;
    bool listOpen = false;
    int openMenu = -1;
    detail::Box listBox;
    detail::SavedArea underList;
};
PulldownState Pulldown;

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

Item ParseItem(const std::string& raw) {
    Item it;
    std::string t = Trim(raw);
    if (t == "-") {
        it.separator = true;
        return it;
    }
    // The "@" follows the hot letter: "Sa@ve" is shown as "Save" with hot index 1, the "a". The
    // search starts at the third character, and without a match the first letter is hot.
    size_t at = t.find('@', 2);
    if (at != std::string::npos) {
        it.hot = static_cast<int>(at) - 1;
        t.erase(at, 1);
    } else if (!t.empty()) {
        it.hot = 0;
    }
    it.text = t;
    return it;
}

char UpperChar(int key) {
    // Keys outside one byte, such as 256 x scan code, give 0, which the callers take as no letter.
    if (key <= 0 || key >= 256) return 0;
    return text::Upper(std::string(1, static_cast<char>(key)))[0];
}

char HotOf(const Item& it) {
    if (it.separator || it.hot < 0 || it.hot >= static_cast<int>(it.text.size())) return 0;
    return UpperChar(static_cast<unsigned char>(it.text[static_cast<size_t>(it.hot)]));
}

bool Selectable(const Item& it) { return !it.separator && it.mark == 0; }

int HelpIndex(int menu, int item) {
    // The help texts run through the items of all menus in one list, separators included: with
    // three items in the first menu, index 2 of the second is entry 3 + 2 = 5.
    int n = 0;
    for (int i = 0; i < menu; ++i) n += static_cast<int>(Pulldown.menus[static_cast<size_t>(i)].items.size());
    return n + item;
}

unsigned char HotOnHighlight() {
    // The low four bits, the foreground, come from the hot key colour and the high four, the
    // background, from the highlight bar.
    return static_cast<unsigned char>((Pulldown.hotAttr & 0x0F) | (detail::Reverse(Pulldown.attr) & 0xF0));
}

void DrawBar(int highlighted) {
    std::string line;
    // The two blanks before each title must match the titleCol sums in SETPULL, or the highlight
    // and the hot letters miss their titles.
    for (const Menu& mu : Pulldown.menus) line += "  " + mu.title;
    line.resize(static_cast<size_t>(std::max(0, Pulldown.width)), ' ');
    PutText(Pulldown.row, Pulldown.col, line, Pulldown.attr);
    for (int i = 0; i < static_cast<int>(Pulldown.menus.size()); ++i) {
        const Menu& mu = Pulldown.menus[static_cast<size_t>(i)];
        if (mu.title.empty()) continue;
        if (i == highlighted) {
            int len = static_cast<int>(mu.title.size());
            // Recolours the title and one cell on each side, within the bar, and keeps the
            // characters. The hot letter has to be drawn afterwards, or this loop would overwrite
            // its colour.
            for (int c = mu.titleCol - 1; c <= mu.titleCol + len; ++c)
                if (c >= Pulldown.col && c < Pulldown.col + Pulldown.width) TheScreen().cells[Pulldown.row - 1][c - 1].attr = detail::Reverse(Pulldown.attr);
            PutCell(Pulldown.row, mu.titleCol, static_cast<unsigned char>(mu.title[0]), HotOnHighlight());
        } else {
            PutCell(Pulldown.row, mu.titleCol, static_cast<unsigned char>(mu.title[0]), Pulldown.hotAttr);
        }
    }
}

// Needs OpenList first, which sets openMenu and listBox. The highlighted item counts from 1,
// unlike the menu index; 0 highlights none.
void DrawList(int highlighted) {
    const Menu& mu = Pulldown.menus[static_cast<size_t>(Pulldown.openMenu)];
    const detail::Box& b = Pulldown.listBox;
    detail::DrawBox(b, "", Pulldown.attr);
    int inner = detail::InnerWidth(b);
    for (int i = 0; i < static_cast<int>(mu.items.size()); ++i) {
        const Item& it = mu.items[static_cast<size_t>(i)];
        int row = detail::InnerTop(b) + i, left = detail::InnerLeft(b);
        if (it.separator) {
            PutCell(row, b.left, 195, Pulldown.attr);
            for (int c = 0; c < inner; ++c) PutCell(row, left + c, 196, Pulldown.attr);
            PutCell(row, b.left + b.width - 1, 180, Pulldown.attr);
            continue;
        }
        unsigned char attr = Pulldown.attr, hot = Pulldown.hotAttr;
        if (it.mark != 0 && i + 1 == highlighted) {
            // The highlight bar in the mark's foreground: a marked item can be looked at.
            attr = hot = static_cast<unsigned char>((it.mark & 0x0F) | (detail::Reverse(Pulldown.attr) & 0xF0));
        } else if (it.mark != 0) {
            attr = hot = static_cast<unsigned char>(it.mark);
        } else if (i + 1 == highlighted) {
            attr = detail::Reverse(Pulldown.attr);
            hot = HotOnHighlight();
        }
        std::string shown = " " + it.text;
        shown.resize(static_cast<size_t>(inner), ' ');
        PutText(row, left, shown, attr);
        if (it.hot >= 0 && it.hot + 1 < inner) PutCell(row, left + 1 + it.hot, static_cast<unsigned char>(it.text[static_cast<size_t>(it.hot)]), hot);
    }
}

void CloseList() {
    if (Pulldown.listOpen) detail::RestoreArea(Pulldown.underList);
    Pulldown.listOpen = false;
    Pulldown.openMenu = -1;
}

// Saves the screen and sets the geometry; DrawList does the drawing. The old list must be closed
// first, or it would be saved as part of the background.
void OpenList(int menu) {
    CloseList();
    const Menu& mu = Pulldown.menus[static_cast<size_t>(menu)];
    int longest = 0;
    for (const Item& it : mu.items) longest = std::max(longest, static_cast<int>(it.text.size()));
    detail::Box b;
    b.border = Pulldown.listBorder;
    b.width = std::min(kCols, longest + 4);
    b.rows = std::min(kRows - Pulldown.row, static_cast<int>(mu.items.size()) + 2);
    b.top = Pulldown.row + 1;
    int shadow = detail::ShadowKind(b) == 1 || detail::ShadowKind(b) == 4 ? 2 : 0;
    // On an 80-column screen a 20-column box with a shadow starts at column 59 at the latest: 81 -
    // 20 - 2, which leaves columns 79 and 80 for the shadow.
    b.left = std::max(1, std::min(mu.titleCol - 1, kCols + 1 - b.width - shadow));
    Pulldown.listBox = b;
    Pulldown.underList = detail::SaveBox(b);
    Pulldown.listOpen = true;
    Pulldown.openMenu = menu;
}

// Next item that is no separator from `from` in direction `step` (1-based items), wrapping;
// 0 when none. Marked items are stopped on so that the info line tells why they are marked.
int NextItem(int menu, int from, int step) {
    const auto& items = Pulldown.menus[static_cast<size_t>(menu)].items;
    int n = static_cast<int>(items.size());
    for (int k = 1; k <= n; ++k) {
        // Wraps at both ends, so from 0 with step 1 gives the first item and from 1 with step -1
        // the last, which is how Home and End use it.
        int i = ((from - 1 + step * k) % n + n) % n;
        if (!items[static_cast<size_t>(i)].separator) return i + 1;
    }
    return 0;
}

// A list opens on its first item that can be chosen; on its first item when none can.
int FirstSelectable(int menu) {
    const auto& items = Pulldown.menus[static_cast<size_t>(menu)].items;
    for (size_t i = 0; i < items.size(); ++i)
        if (Selectable(items[i])) return static_cast<int>(i) + 1;
    return NextItem(menu, 0, 1);
}

void ShowInfo(const std::vector<std::string>& help, int menu, int item) {
    if (item == 0) {
        INFOLINE(Pulldown.menus[static_cast<size_t>(menu)].help);
        return;
    }
    size_t h = static_cast<size_t>(HelpIndex(menu, item - 1));
    INFOLINE(h < help.size() ? help[h] : "");
}

int MenuAtColumn(int col) {
    for (int i = 0; i < static_cast<int>(Pulldown.menus.size()); ++i) {
        const Menu& mu = Pulldown.menus[static_cast<size_t>(i)];
        // The clickable span is the one DrawBar highlights, one cell wider than the title on each
        // side; with two blanks between titles, neighbouring spans meet without overlapping.
        if (col >= mu.titleCol - 1 && col <= mu.titleCol + static_cast<int>(mu.title.size())) return i;
    }
    return -1;
}

}  // namespace

namespace detail {
void ResetPulldown() { Pulldown = PulldownState{}; }
}  // namespace detail

// Each menu in the table is a title, a help line and its items, ended by "***"; "ENDPULL" ends the
// table. Nothing is drawn here, and earlier marks are lost, so MARKITEM calls have to follow this
// one.
void SETPULL(int row, int col, int width, const std::vector<std::string>& table) {
    Pulldown = PulldownState{};
    Pulldown.row = row;
    Pulldown.col = col;
    Pulldown.width = width;
    size_t i = 0;
    while (i < table.size() && table[i] != "ENDPULL") {
        Menu mu;
        mu.title = Trim(table[i++]);
        if (i < table.size()) mu.help = table[i++];
        while (i < table.size() && table[i] != "***" && table[i] != "ENDPULL") mu.items.push_back(ParseItem(table[i++]));
        if (i < table.size() && table[i] == "***") ++i;
        Pulldown.menus.push_back(mu);
    }
    int c = col;
    for (Menu& mu : Pulldown.menus) {
        // With col 1 and a first title "File", that title starts at column 3; c then becomes 7, so
        // the next title starts at 9.
        mu.titleCol = c + 2;
        c += 2 + static_cast<int>(mu.title.size());
    }
}

void MARKITEM(int menu, int item, int colour) {
    if (menu < 1 || menu > static_cast<int>(Pulldown.menus.size())) return;
    auto& items = Pulldown.menus[static_cast<size_t>(menu - 1)].items;
    if (item < 1 || item > static_cast<int>(items.size())) return;
    // A colour of 0 clears the mark and makes the item choosable again; 135 is stored as 7.
    items[static_cast<size_t>(item - 1)].mark = colour % 128;
}

void CLOSPULL(int /*flag*/) {
    bool wasOpen = Pulldown.listOpen;
    CloseList();
    if (wasOpen && !Pulldown.menus.empty()) DrawBar(-1);
}

// Runs the bar until an item is chosen or Esc leaves it. menu and item count from 1 and work both
// ways: on entry they name the starting point, on return the choice, or 0 and 0 with key set to
// Esc. Inside, cur counts menus from 0 while sel counts items from 1.
void PULLDOWN(const std::vector<std::string>& help, int& menu, int& item, const std::string& exitKeys,
              int& key, int colour, int hotColour, int listBorder) {
    Pulldown.attr = detail::AttrOf(colour);
    Pulldown.hotAttr = detail::AttrOf(hotColour);
    Pulldown.listBorder = listBorder;
    CloseList();
    Screen& s = TheScreen();
    s.cursorRow = s.cursorCol = 0;
    int count = static_cast<int>(Pulldown.menus.size());
    bool escExits = exitKeys.find_first_of("Ee") != std::string::npos;
    // The keyboard buffer holding a single Esc: the bar is drawn and left at once.
    const bool stuffedEsc = dos::StuffedText() == "\x1b";
    // Without menus the call ends as Esc even when exitKeys has no "E".
    if (stuffedEsc || count == 0) {
        if (count > 0) DrawBar(-1);
        // The buffer is emptied by hand, because this path never reads the key.
        if (stuffedEsc) dos::StuffKeyboard("");
        menu = item = 0;
        key = Key::Esc;
        return;
    }
    int cur = menu >= 1 && menu <= count ? menu - 1 : 0;
    int sel = 0;  // highlighted item when a list is open
    bool open = false;
    // An item that is marked, a separator or out of range leaves the list closed, with only the
    // menu's title highlighted.
    if (item > 0 && item <= static_cast<int>(Pulldown.menus[static_cast<size_t>(cur)].items.size()) &&
        Selectable(Pulldown.menus[static_cast<size_t>(cur)].items[static_cast<size_t>(item - 1)])) {
        open = true;
        sel = item;
    }
    auto openAt = [&](int which) {
        // Wraps in both directions: with five menus, -1 becomes 4 and 5 becomes 0.
        cur = (which % count + count) % count;
        open = true;
        sel = FirstSelectable(cur);
    };
    for (;;) {
        DrawBar(cur);
        if (open) {
            // The list is opened only when it is closed or the menu has changed; otherwise
            // DrawList just repaints it over the background already saved.
            if (!Pulldown.listOpen || Pulldown.openMenu != cur) OpenList(cur);
            DrawList(sel);
        } else {
            CloseList();
        }
        ShowInfo(help, cur, open ? sel : 0);
        int k = GETKEY();
        if (MouseRow() > 0 && k == Key::Enter) {
            int r = MouseRow(), c = MouseCol();
            const detail::Box& b = Pulldown.listBox;
            if (r == Pulldown.row) {
                int hit = MenuAtColumn(c);
                if (hit >= 0 && !(open && hit == cur)) openAt(hit);
                continue;
            }
            if (open && r >= detail::InnerTop(b) && r < detail::InnerTop(b) + detail::InnerRows(b) && c >= b.left &&
                c < b.left + b.width) {
                int hit = r - detail::InnerTop(b) + 1;
                const Item& it = Pulldown.menus[static_cast<size_t>(cur)].items[static_cast<size_t>(hit - 1)];
                if (it.separator) continue;
                sel = hit;
                // The click goes on as Enter on that item, so a marked item is highlighted and its
                // help shown, but it is not chosen.
                k = Key::Enter;
            } else {
                open = false;
                continue;
            }
        }
        if (!open) {
            if (k == Key::Left) {
                cur = (cur + count - 1) % count;
            } else if (k == Key::Right) {
                cur = (cur + 1) % count;
            } else if (k == Key::Enter || k == Key::Down) {
                openAt(cur);
            } else if (k == Key::Esc) {
                if (escExits) {
                    DrawBar(-1);
                    menu = item = 0;
                    key = Key::Esc;
                    return;
                }
            } else if (char c = UpperChar(k)) {
                // The first menu whose title begins with the typed letter opens, whatever the
                // letter's case; later menus with the same letter are not reached.
                for (int i = 0; i < count; ++i)
                    if (!Pulldown.menus[static_cast<size_t>(i)].title.empty() &&
                        UpperChar(static_cast<unsigned char>(Pulldown.menus[static_cast<size_t>(i)].title[0])) == c) {
                        openAt(i);
                        break;
                    }
            }
            continue;
        }
        const auto& items = Pulldown.menus[static_cast<size_t>(cur)].items;
        if (k == Key::Up || k == Key::Down) {
            // sel is 0 when the list has nothing but separators or is empty, and then stays 0.
            if (sel > 0) sel = NextItem(cur, sel, k == Key::Up ? -1 : 1);
        } else if (k == Key::Home) {
            sel = NextItem(cur, 0, 1);
        } else if (k == Key::End) {
            sel = NextItem(cur, 1, -1);
        } else if (k == Key::Left || k == Key::Right) {
            openAt(cur + (k == Key::Left ? -1 : 1));
        } else if (k == Key::Esc) {
            // Esc in a list only goes back to the bar; a second one leaves if exitKeys has an "E".
            open = false;
        } else if (k == Key::Enter) {
            // A marked item is shown, never chosen.
            if (sel > 0 && Selectable(items[static_cast<size_t>(sel - 1)])) break;
        } else if (char c = UpperChar(k)) {
            int hit = 0;
            for (int i = 0; i < static_cast<int>(items.size()); ++i)
                if (HotOf(items[static_cast<size_t>(i)]) == c) {
                    hit = i + 1;
                    break;
                }
            // A marked item is still highlighted, so that its help shows; an unmarked one is
            // chosen at once, without Enter.
            if (hit > 0) sel = hit;
            if (hit > 0 && Selectable(items[static_cast<size_t>(hit - 1)])) break;
        }
    }
    // A choice: the list stays open until CLOSPULL.
    DrawBar(cur);
    // A hot key or a click may have changed sel since the last pass drew the list.
    DrawList(sel);
    ShowInfo(help, cur, sel);
    menu = cur + 1;
    item = sel;
    key = Key::Enter;
}

}  // namespace ui
