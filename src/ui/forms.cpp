// Line editing, one-field input windows and forms.
#include <algorithm>

#include "platform/text.h"
#include "ui/internal.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

// Leading blanks, at most one "-", then digits with at most one ".".
bool IsNumberText(const std::string& t) {
    size_t i = t.find_first_not_of(' ');
    // Empty and all-blank texts pass, and the loop below also lets a lone "-" or "." through, so a
    // number can be typed one character at a time.
    if (i == std::string::npos) return true;
    if (t[i] == '-') ++i;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] == '.' && !point)
            point = true;
        else if (t[i] < '0' || t[i] > '9')
            return false;
    }
    return true;
}

}  // namespace

namespace detail {

// Changes only the Edit and leaves drawing to the caller. A refused character or a move past
// either end still counts as handled and returns true.
bool EditKey(Edit& e, int key, int maxLen, const std::string& valid, bool number) {
    int len = static_cast<int>(e.text.size());
    e.pos = std::clamp(e.pos, 0, len);
    if (key == Key::Left) {
        if (e.pos > 0) --e.pos;
    } else if (key == Key::Right) {
        if (e.pos < len) ++e.pos;
    } else if (key == Key::Home) {
        e.pos = 0;
    } else if (key == Key::End) {
        e.pos = len;
    } else if (key == Key::Backspace) {
        if (e.pos > 0) e.text.erase(static_cast<size_t>(--e.pos), 1);
    } else if (key == Key::Delete) {
        if (e.pos < len) e.text.erase(static_cast<size_t>(e.pos), 1);
    } else if (key >= 32 && key < 256 && key != 127) {
        char c = static_cast<char>(key);
        bool any = valid.empty() || valid == " ";
        // A refused character leaves fresh set, so the next accepted one still replaces the old
        // text.
        if (!any && valid.find(c) == std::string::npos) return true;
        if (number) {
            // The character is tried on a copy first: "-" typed into "12" is taken at position 0,
            // giving "-12", but refused at position 1, where it would give "1-2". While fresh is
            // set it is tried alone, because it will replace the text.
            std::string typed = e.fresh ? "" : e.text;
            typed.insert(e.fresh ? 0 : static_cast<size_t>(e.pos), 1, c);
            if (c == ' ' || !IsNumberText(typed)) return true;
        }
        if (e.fresh) {
            e.text.clear();
            e.pos = 0;
        }
        // Checked after a fresh text is cleared, so a full field can still be overtyped.
        if (static_cast<int>(e.text.size()) >= maxLen) {
            e.fresh = false;
            return true;
        }
        e.text.insert(static_cast<size_t>(e.pos++), 1, c);
    } else {
        return false;
    }
    // Cursor and delete keys end fresh too, so pressing Left first lets the user insert into the
    // old text instead of replacing it.
    e.fresh = false;
    return true;
}

int DrawField(int row, int col, int width, const std::string& whole, unsigned char attr, int cursorPos) {
    // A number's sign blank that does not fit is not shown, so " 70000" in five columns reads 70000.
    size_t lead = 0;
    while (static_cast<int>(whole.size() - lead) > width && whole[lead] == ' ') ++lead;
    const std::string value = whole.substr(lead);
    cursorPos = std::max(0, cursorPos - static_cast<int>(lead));
    int len = static_cast<int>(value.size());
    // A text that fits shows from its start; a longer one slides so that the cursor shows.
    int from = len <= width ? 0 : std::clamp(cursorPos - width + 1, 0, len - width);
    std::string shown = value.substr(static_cast<size_t>(from), static_cast<size_t>(std::max(0, width)));
    shown.resize(static_cast<size_t>(std::max(0, width)), ' ');
    PutText(row, col, shown, attr);
    // With width 5, eight characters and the cursor at 8, from is 4 cut to 3: the last five
    // characters show, and the offset 5 is cut to 4, the last column.
    return std::clamp(cursorPos - from, 0, std::max(0, width - 1));
}

int DrawEdit(int row, int col, int width, Edit& e, unsigned char attr) {
    int len = static_cast<int>(e.text.size());
    width = std::max(1, width);
    e.pos = std::clamp(e.pos, 0, len);
    int cell = len >= width ? std::min(e.pos, len - 1) : e.pos;
    // e.from is kept between calls, so the view moves only when the cursor would leave it. With
    // width 5 and eight characters, a cursor at the end gives cell 7 and from 3; going left keeps
    // from at 3 until cell 2 pulls it down to 2.
    if (cell < e.from) e.from = cell;
    if (cell > e.from + width - 1) e.from = cell - width + 1;
    e.from = std::clamp(e.from, 0, std::max(0, len - width));
    std::string shown = e.text.substr(static_cast<size_t>(e.from), static_cast<size_t>(width));
    shown.resize(static_cast<size_t>(width), ' ');
    PutText(row, col, shown, attr);
    return cell - e.from;
}

}  // namespace detail

namespace {

struct InputWindow {
    bool open = false;
    detail::SavedArea under;
};

struct Form {
    bool defined = false;
    std::string exitKeys;
    std::vector<FieldDef> fields;
    unsigned char activeAttr = 0;  // 0: the field keeps its own colour while the cursor is in it
    // The field the last MULTINPT call handed back, and the field the cursor goes to next; both
    // are 0 until a field has been left.
    int lastReturned = 0, pendingNext = 0;
};

struct FormState {
    InputWindow input;
    Form forms[3];
};
FormState Forms;

bool Enterable(const FieldDef& d) { return d.code != Field::Display; }

// How many columns a field's text is drawn in from the field's start.
int Indent(const FieldDef& d, const std::string& text) {
    // A number without a sign starts one column in, which keeps the sign's column free: "5" lines
    // up with the digit of "-5". A text that begins with a blank already has that column.
    return d.number && !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.') ? 1 : 0;
}
void DrawFormField(const FieldDef& d, const std::string& text, unsigned char attr) {
    detail::DrawField(d.row, d.col, d.width, std::string(Indent(d, text), ' ') + text, attr, 0);
}
// A Mark field can hold the cursor but takes no typing; a Display field is passed over altogether.
bool Editable(const FieldDef& d) { return d.code != Field::Display && d.code != Field::Mark; }

// Exit F-keys named by digits ("1".."9", "0" for F10): the F-key number, or 0.
int ExitFKey(const std::string& exitKeys, int key) {
    // The remainder maps F10 to "0", so exit keys of "150" name F1, F5 and F10.
    for (int n = 1; n <= 10; ++n)
        if (key == Key::F(n) && exitKeys.find(static_cast<char>('0' + n % 10)) != std::string::npos) return n;
    return 0;
}

const std::string kNumberChars = "0123456789-+. ";
// The longest value an input window takes, however narrow its field.
constexpr int kMaxTextLength = 80, kMaxNumberLength = 10;

}  // namespace

namespace detail {
void ResetForms() { Forms = FormState{}; }
}  // namespace detail

// Fields always take dates and numbers in the one form the program uses (decimal point ".").
void INPTDFLT(int /*dateFormat*/, int /*decimalPoint*/, const std::string& /*options*/) {}

// Runs one input field in its own box until Enter or Esc. The box stays on the screen on return;
// CLOSINPT, or the next INPTWIND, puts back what was under it.
void INPTWIND(const std::string& title, const std::string& type, int row, int col, int width, int colour,
              const std::string& valid, std::string& value, int& key, int border) {
    // Must come before SaveBox, or the earlier window would be saved as part of the background.
    if (Forms.input.open) detail::RestoreArea(Forms.input.under);
    width = std::clamp(width, 1, kCols - 4);
    std::string shownTitle = !title.empty() && title[0] == '@' ? title.substr(1) : title;
    detail::Box b;
    b.border = border;
    b.width = std::min(kCols, std::max(static_cast<int>(shownTitle.size()) + 4, width + 4));
    b.rows = 3 + (detail::TitleRow(b) ? 2 : 0);
    b.top = detail::Centre(row, b.rows, kRows);
    b.left = detail::Centre(col, b.width, kCols);
    Forms.input.under = detail::SaveBox(b);
    Forms.input.open = true;
    detail::DrawBox(b, title, detail::AttrOf(colour));
    int fieldRow = detail::InnerTop(b);
    int fieldCol = detail::InnerLeft(b) + (detail::InnerWidth(b) - width) / 2;
    unsigned char fieldAttr = detail::FieldAttrOf(colour);
    std::string allowed = valid;
    if ((allowed.empty() || allowed == " ") && type == "0") allowed = kNumberChars;
    const std::string original = value;
    // The text may outgrow its field, as DrawEdit scrolls: a number field of 6 columns takes 10
    // characters, one of 20 columns takes 20.
    const int maxLen = std::max(width, type == "0" ? kMaxNumberLength : kMaxTextLength);
    detail::Edit e{value, static_cast<int>(value.size()), true, 0};
    Screen& s = TheScreen();
    for (;;) {
        s.cursorRow = fieldRow;
        s.cursorCol = fieldCol + detail::DrawEdit(fieldRow, fieldCol, width, e, fieldAttr);
        // The caller's value follows each edit, so Enter has nothing left to store and Esc has to
        // put the original back.
        value = e.text;
        int k = GETKEY();
        if (k == Key::Enter) {
            key = Key::Enter;
            break;
        }
        if (k == Key::Esc) {
            value = original;
            key = Key::Esc;
            break;
        }
        detail::EditKey(e, k, maxLen, allowed);
    }
    detail::DrawField(fieldRow, fieldCol, width, value, fieldAttr, 0);
    s.cursorRow = s.cursorCol = 0;
}

void CLOSINPT(int /*freeFlag*/) {
    if (Forms.input.open) detail::RestoreArea(Forms.input.under);
    Forms.input = InputWindow{};
}

void SETINPT(int form, int /*width*/, const std::string& exitKeys, const std::vector<FieldDef>& fields,
             const std::vector<std::string>& values, int colour) {
    if (form < 1 || form > 2) return;
    Form& fm = Forms.forms[form];
    // Starting over also clears lastReturned and pendingNext, so a move left over from the earlier
    // definition is not followed.
    fm = Form{};
    fm.defined = true;
    fm.exitKeys = text::Upper(exitKeys);
    for (const FieldDef& d : fields) {
        if (d.code == Field::End) break;
        fm.fields.push_back(d);
    }
    fm.activeAttr = detail::AttrOf(colour);
    for (size_t i = 0; i < fm.fields.size(); ++i) {
        const FieldDef& d = fm.fields[i];
        DrawFormField(d, i < values.size() ? values[i] : "", detail::FieldAttrOf(d.colour));
    }
}

void RELEASEFORM(int form) {
    if (form >= 1 && form <= 2) Forms.forms[form] = Form{};
}

// Edits one field per call. It returns when a key leaves the field, with field still naming that
// field and the move kept in pendingNext. A caller that passes the same number again continues at
// the new field; another number sends the cursor there instead.
void MULTINPT(int form, int& field, const std::string& mode, int& key, std::vector<std::string>& values) {
    key = 0;
    if (form < 1 || form > 2 || !Forms.forms[form].defined) return;
    Form& fm = Forms.forms[form];
    int n = static_cast<int>(fm.fields.size());
    if (static_cast<int>(values.size()) < n) values.resize(static_cast<size_t>(n));
    auto drawAll = [&](int active) {
        for (int i = 0; i < n; ++i) {
            const FieldDef& d = fm.fields[static_cast<size_t>(i)];
            unsigned char attr = detail::FieldAttrOf(d.colour);
            if (i + 1 == active && fm.activeAttr != 0) attr = fm.activeAttr;
            DrawFormField(d, values[static_cast<size_t>(i)], attr);
        }
    };
    Screen& s = TheScreen();
    if (text::Upper(mode) == "VIEW") {
        drawAll(0);
        return;
    }
    auto step = [&](int from, int dir) {
        for (int k = 1; k <= n; ++k) {
            // Adding n and taking the remainder again keeps the index from going negative: with
            // five fields, one step back from field 1 gives -1, then 4, which is field 5. The last
            // try is the starting field itself.
            int i = ((from - 1 + dir * k) % n + n) % n;
            if (Enterable(fm.fields[static_cast<size_t>(i)])) return i + 1;
        }
        return 0;
    };
    // The caller hands back the field it was given: the cursor goes where it moved to.
    int cur = field == fm.lastReturned && fm.pendingNext > 0 ? fm.pendingNext : field;
    // A number out of range searches from 0 and so finds the first field that can be entered; a
    // Display field gives way to the next one.
    if (cur < 1 || cur > n || !Enterable(fm.fields[static_cast<size_t>(cur - 1)])) cur = step(cur < 1 || cur > n ? 0 : cur, 1);
    if (cur == 0) {  // nothing to enter: wait for a key that ends the form
        drawAll(0);
        for (;;) {
            int k = GETKEY();
            int fk = ExitFKey(fm.exitKeys, k);
            if (fk > 0 || (k == Key::Esc && fm.exitKeys.find('E') != std::string::npos) || k == Key::Enter) {
                // An F-key is handed back as its number, 1 to 10, not as its key code.
                key = fk > 0 ? fk : k;
                field = 0;
                return;
            }
        }
    }
    const FieldDef* d = &fm.fields[static_cast<size_t>(cur - 1)];
    detail::Edit e{values[static_cast<size_t>(cur - 1)], 0, true, 0};
    e.pos = static_cast<int>(e.text.size());
    // Exit keys leave this as it is, so the next call returns to the same field.
    int next = cur;
    for (;;) {
        values[static_cast<size_t>(cur - 1)] = e.text;
        drawAll(cur);
        unsigned char attr = fm.activeAttr != 0 ? fm.activeAttr : detail::FieldAttrOf(d->colour);
        s.cursorRow = d->row;
        // The indent shifts text and cursor alike. drawAll drew this field with the cursor at 0;
        // drawing it again slides a long text to the real position.
        const int indent = Indent(*d, e.text);
        s.cursorCol = d->col + detail::DrawField(d->row, d->col, d->width, std::string(indent, ' ') + e.text, attr,
                                                 e.pos + indent);
        int k = GETKEY();
        // A click arrives as Enter with a mouse row. On another field that can be entered it moves
        // there; anywhere else it goes on below as a plain Enter.
        if (MouseRow() > 0 && k == Key::Enter) {
            int hit = 0;
            for (int i = 0; i < n; ++i) {
                const FieldDef& g = fm.fields[static_cast<size_t>(i)];
                if (Enterable(g) && MouseRow() == g.row && MouseCol() >= g.col && MouseCol() < g.col + g.width) hit = i + 1;
            }
            if (hit > 0 && hit != cur) {
                key = hit > cur ? Key::FieldBelow : Key::FieldAbove;
                next = hit;
                break;
            }
        }
        if (int fk = ExitFKey(fm.exitKeys, k); fk > 0) {
            key = fk;
            break;
        }
        if (k == Key::Esc) {
            if (fm.exitKeys.find('E') == std::string::npos) continue;
            key = Key::Esc;
            break;
        }
        if (k == Key::Enter || k == Key::Tab || k == Key::Down) {
            key = k == Key::Enter ? Key::Enter : Key::FieldBelow;
            next = step(cur, 1);
            break;
        }
        if (k == Key::Up || k == Key::ShiftTab) {
            key = Key::FieldAbove;
            next = step(cur, -1);
            break;
        }
        // Typing stops at the field's width. An unsigned number that fills it is one column too
        // long with its indent, and DrawField then drops that blank.
        if (Editable(*d)) detail::EditKey(e, k, d->width, d->valid, d->number);
    }
    values[static_cast<size_t>(cur - 1)] = e.text;
    s.cursorRow = s.cursorCol = 0;
    drawAll(0);
    field = cur;
    fm.lastReturned = cur;
    fm.pendingNext = next;
}

}  // namespace ui
