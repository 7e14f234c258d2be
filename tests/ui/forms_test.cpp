// Input windows and forms, headless.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

using namespace ui;

namespace {

class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadless();
        ResetToolkit();
        CLEARSCREEN(23);
    }
};

std::string Cols(int row, int from, int to) { return ScreenRow(row).substr(from - 1, to - from + 1); }

const char* const kTitle = "@Set the Efficiency Correction Factor (1-10, 5 is normal): ";

struct Answer {
    std::string value;
    int key = 0;
};

Answer Ask(const std::string& start, std::vector<int> keys) {
    QueueKeys(keys);
    Answer a{start, 0};
    INPTWIND(kTitle, "0", 100, 100, 2, 1048, "", a.value, a.key, 11);
    return a;
}

}  // namespace

TEST_F(Forms, InputWindowLayout) {
    const std::string before = ScreenText();
    std::string value = "5";
    int key = 0;
    EXPECT_THROW(INPTWIND(kTitle, "0", 100, 100, 2, 1048, "", value, key, 11), KeysExhausted);
    // Title of 58 characters: box 62 wide at column 10, 3 rows from row 12; the title in the
    // frame centred in 60 columns; the field of 2 in the middle of the inside (column 40).
    EXPECT_EQ(Cols(12, 10, 12), text::Cp437("┌─S"));
    EXPECT_EQ(Cols(12, 70, 71), text::Cp437("─┐"));
    EXPECT_EQ(Cols(13, 39, 42), " 5  ");
    EXPECT_EQ(AttrAt(13, 40), 56);  // 1048: the field's foreground bright
    EXPECT_EQ(AttrAt(13, 39), 48);
    EXPECT_EQ(TheScreen().cursorRow, 13);
    // A field typed full still shows from its start, the cursor on its last character.
    QueueText("10");
    EXPECT_THROW(INPTWIND(kTitle, "0", 100, 100, 2, 1048, "", value, key, 11), KeysExhausted);
    EXPECT_EQ(Cols(13, 40, 41), "10");
    EXPECT_EQ(TheScreen().cursorCol, 41);
    // One more character scrolls the text a column to the left.
    QueueText("4.5");
    EXPECT_THROW(INPTWIND(kTitle, "0", 100, 100, 2, 1048, "", value, key, 11), KeysExhausted);
    EXPECT_EQ(Cols(13, 39, 42), " .5 ");
    EXPECT_EQ(TheScreen().cursorCol, 41);
    CLOSINPT(1);
    EXPECT_EQ(ScreenText(), before);
}

TEST_F(Forms, InputWindowScrollsSideways) {
    // A default that fills the field exactly shows whole from its first character.
    QueueKeys({});
    std::string value = "CAMP0002.SAV";
    int key = 0;
    EXPECT_THROW(INPTWIND("@Save File Name? (The name below is unused.)", "A", 100, 100, 12, 1048, "", value,
                          key, 111),
                 KeysExhausted);
    // Title of 43: box 47 wide at column 17, rows 11 to 15; the field of 12 at column 34, row 14.
    EXPECT_EQ(Cols(14, 33, 46), " CAMP0002.SAV ");
    EXPECT_EQ(TheScreen().cursorRow, 14);
    EXPECT_EQ(TheScreen().cursorCol, 45);
    // Backspace leaves room: the cursor stands after the last character.
    QueueKeys({Key::Backspace});
    EXPECT_THROW(INPTWIND("@Save File Name? (The name below is unused.)", "A", 100, 100, 12, 1048, "", value,
                          key, 111),
                 KeysExhausted);
    EXPECT_EQ(Cols(14, 34, 45), "CAMP0002.SA ");
    EXPECT_EQ(TheScreen().cursorCol, 45);
    CLOSINPT(1);

    // A path longer than its 22-wide window: the field scrolls as far as the cursor needs.
    const std::string path = "/home/pilot/falcon3/backup/old";  // 30 characters
    auto run = [&](std::vector<int> keys) {
        value = "BACKUP";
        QueueText(path);
        QueueKeys(keys);
        EXPECT_THROW(INPTWIND("@Backup Path?", "A", 8, 100, 22, 32, "", value, key, 111), KeysExhausted);
    };
    // Box 26 wide at column 28; the field from column 30 on row 11.
    run({});
    EXPECT_EQ(Cols(11, 30, 51), "lot/falcon3/backup/old");
    EXPECT_EQ(TheScreen().cursorCol, 51);
    run({Key::Home});
    EXPECT_EQ(Cols(11, 30, 51), path.substr(0, 22));
    EXPECT_EQ(TheScreen().cursorCol, 30);
    std::vector<int> rights(22, Key::Right);
    rights.insert(rights.begin(), Key::Home);
    run(rights);  // the cursor one past the right edge pulls the text one column
    EXPECT_EQ(Cols(11, 30, 51), path.substr(1, 22));
    EXPECT_EQ(TheScreen().cursorCol, 51);
    rights.push_back(Key::Left);  // moving back inside the field does not scroll
    run(rights);
    EXPECT_EQ(Cols(11, 30, 51), path.substr(1, 22));
    EXPECT_EQ(TheScreen().cursorCol, 50);
    QueueText(path);
    QueueKeys({Key::Enter});
    value = "BACKUP";
    INPTWIND("@Backup Path?", "A", 8, 100, 22, 32, "", value, key, 111);
    EXPECT_EQ(value, path);
    EXPECT_EQ(Cols(11, 30, 51), path.substr(0, 22));  // left showing from its start
    CLOSINPT(1);
}

TEST_F(Forms, InputWindowLengthLimits) {
    // Text fields take up to 80 characters, number fields up to 10, whatever their width; the
    // characters past the limit are refused without a sound.
    const int beeps = BeepCount();
    std::string text;
    int key = 0;
    QueueText(std::string(81, 'a'));
    QueueKeys({Key::Enter});
    INPTWIND("@Backup Path?", "A", 8, 100, 22, 32, "", text, key, 111);
    EXPECT_EQ(text, std::string(80, 'a'));
    EXPECT_EQ(BeepCount(), beeps);
    CLOSINPT(1);
    Answer a = Ask("5", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', Key::Enter});
    EXPECT_EQ(a.value, "1234567890");
    EXPECT_EQ(BeepCount(), beeps);
    // A default longer than the limit is kept whole; only typing is held to it.
    text = std::string(90, 'b');
    QueueKeys({Key::End, 'c', Key::Enter});
    INPTWIND("@Backup Path?", "A", 8, 100, 22, 32, "", text, key, 111);
    EXPECT_EQ(text, std::string(90, 'b'));
    CLOSINPT(1);
}

TEST_F(Forms, InputWindowEnterAndEsc) {
    struct Case {
        std::string start;
        std::vector<int> keys;
        std::string value;
        int key;
    };
    const std::vector<Case> cases = {
        {"5", {Key::Enter}, "5", 13},
        {"5", {'7', Key::Enter}, "7", 13},           // the first character replaces the text
        {"5", {'1', '0', Key::Enter}, "10", 13},
        {"5", {'4', '.', '5', Key::Enter}, "4.5", 13},  // more than the field's width of 2
        {"4.5", {Key::Backspace, Key::Backspace, Key::Enter}, "4", 13},
        {"5", {'7', Key::Esc}, "5", 27},             // Esc: the value at the start of the call
        {"12", {Key::Backspace, Key::Esc}, "12", 27},
        {"12", {Key::Backspace, '3', Key::Enter}, "13", 13},
        {"5", {'x', '4', Key::Enter}, "4", 13},      // a number field refuses letters
    };
    for (const Case& c : cases) {
        Answer a = Ask(c.start, c.keys);
        EXPECT_EQ(a.value, c.value) << c.start << " " << c.keys.size();
        EXPECT_EQ(a.key, c.key);
    }
    CLOSINPT(1);
    // A text field with a restriction, and Home, End, Delete inside it.
    QueueKeys({Key::Home, Key::Delete, Key::End, 'Q', 'z', Key::Left, Key::Left, 'Z', Key::Enter});
    const int beeps = BeepCount();
    std::string v = "ABCD";
    int key = 0;
    INPTWIND("@Backup Path?", "A", 8, 100, 22, 32, "ABCDQZ", v, key, 111);
    EXPECT_EQ(v, "BCZDQ");
    EXPECT_EQ(BeepCount(), beeps) << "a refused character makes no sound";
    CLOSINPT(1);
}

namespace {

std::vector<FieldDef> SampleFields() {
    return {
        {21000, 5, 10, 6, 31, 99, " "},
        {100, 5, 20, 6, 31, 99, " "},
        {21000, 6, 10, 5, 31, 99, " "},
        {30007, 7, 10, 1, 48, 99, ""},
        {9999, 0, 0, 0, 0, 0, ""},
    };
}

struct Step {
    int field, key;
};

Step Edit(std::vector<std::string>& values, int field, std::vector<int> keys) {
    QueueKeys(keys);
    Step s{field, 0};
    MULTINPT(1, s.field, "U", s.key, values);
    return s;
}

}  // namespace

TEST_F(Forms, FormMovesOverDisplayOnlyFields) {
    std::vector<std::string> values = {"22113", "XXXXXX", "450", "\x04"};
    MAKEWIND(5, "", 3, 5, 40, 8, 112, 1);
    SETINPT(1, 80, "E1", SampleFields(), values, 15);
    EXPECT_EQ(Cols(5, 10, 25), "22113     XXXXXX");
    EXPECT_EQ(AttrAt(5, 10), 31);
    EXPECT_EQ(Cols(7, 10, 10), "\x04");

    Step s = Edit(values, 1, {'1', '2', '3', Key::Enter});
    EXPECT_EQ(values[0], "123");
    EXPECT_EQ(s.key, 13);
    EXPECT_EQ(s.field, 1);
    EXPECT_EQ(Cols(5, 10, 15), "123   ");
    // The next call, given the field just left, starts where the cursor went: field 3.
    s = Edit(values, s.field, {Key::Down});
    EXPECT_EQ(s.key, 19);
    EXPECT_EQ(s.field, 3);
    EXPECT_THROW(Edit(values, s.field, {}), KeysExhausted);  // the cursor on the mark
    EXPECT_EQ(Cols(7, 10, 10), "\x04");
    EXPECT_EQ(TheScreen().cursorCol, 10);
    s = Edit(values, 3, {'x', Key::Tab});  // a mark field takes no typing
    EXPECT_EQ(s.field, 4);
    EXPECT_EQ(s.key, 19);
    EXPECT_EQ(values[3], "\x04");
    s = Edit(values, s.field, {Key::Up});        // wrapped to field 1
    EXPECT_EQ(s.field, 1);
    EXPECT_EQ(s.key, 16);
    s = Edit(values, s.field, {Key::ShiftTab});  // back to field 4
    EXPECT_EQ(s.field, 4);
    EXPECT_EQ(s.key, 16);
    EXPECT_EQ(values[1], "XXXXXX");

    // Another field asked for explicitly; the active field is drawn in the form colour.
    EXPECT_THROW(Edit(values, 3, {}), KeysExhausted);
    EXPECT_EQ(AttrAt(6, 10), 15);
    EXPECT_EQ(AttrAt(5, 10), 31);
    EXPECT_EQ(TheScreen().cursorRow, 6);
    EXPECT_EQ(TheScreen().cursorCol, 13);
}

TEST_F(Forms, FormExitKeysAndEditing) {
    std::vector<std::string> values = {"22113", "", "ABCDEFGHIJ", ""};
    SETINPT(1, 80, "E1", SampleFields(), values, 15);
    // F1 is an exit key, F2 is not; the cursor stays in the field for the next call.
    Step s = Edit(values, 1, {Key::F(2), Key::F(1)});
    EXPECT_EQ(s.key, 1);
    EXPECT_EQ(s.field, 1);
    s = Edit(values, 1, {Key::Left, Key::Left, Key::Backspace, '9', Key::Esc});
    EXPECT_EQ(s.key, 27);
    EXPECT_EQ(s.field, 1);
    EXPECT_EQ(values[0], "22913");
    // A text wider than its field shows what fits and is kept whole.
    s = Edit(values, 3, {Key::Enter});
    EXPECT_EQ(values[2], "ABCDEFGHIJ");
    EXPECT_EQ(Cols(6, 10, 15), "ABCDE ");

    // VIEW draws the values and returns at once.
    values = {"1", "2", "3", ""};
    s.key = -1;
    MULTINPT(1, s.field, "VIEW", s.key, values);
    EXPECT_EQ(s.key, 0);
    EXPECT_EQ(Cols(5, 10, 25), "1         2     ");
    EXPECT_EQ(QueuedKeyCount(), 0u);
    // A number one wider than its field loses its sign blank, not its last digit.
    values = {" 40000", " 99999", " 70000", ""};
    MULTINPT(1, s.field, "VIEW", s.key, values);
    EXPECT_EQ(Cols(5, 10, 25), " 40000     99999");
    EXPECT_EQ(Cols(6, 10, 14), "70000");
    EXPECT_THROW(Edit(values, 3, {}), KeysExhausted);  // also with the cursor in it
    EXPECT_EQ(Cols(6, 10, 14), "70000");

    // Without "E" Esc is no exit.
    SETINPT(2, 80, "", SampleFields(), values, 0);
    QueueKeys({Key::Esc, Key::Enter});
    int field = 1, key = 0;
    MULTINPT(2, field, "U", key, values);
    EXPECT_EQ(key, 13);
    RELEASEFORM(2);
    MULTINPT(2, field, "U", key, values);  // a released form does nothing
    EXPECT_EQ(key, 0);
}

// A number field takes, as typed, only what keeps its text a number: digits, one leading "-"
// and one "."; what a number never has is refused and the text stays as it was. A text that
// starts with a digit is drawn one column in, where a computed number's sign blank stands.
TEST_F(Forms, NumberFieldsRefuseWhatNoNumberHas) {
    std::vector<FieldDef> fields = SampleFields();
    fields[0].number = fields[1].number = true;
    const struct {
        std::string start;
        std::vector<int> keys;
        std::string kept;
    } cases[] = {
        {"22113", {'n', '1', '2'}, "12"},  // the refused letter leaves the field to be replaced
        {"22113", {'-', '5', '-', '.', '2', '.', 'e', '5'}, "-5.25"},
        {"", {' ', '+', 'x', '1', 'E', '3'}, "13"},
        {"800", {Key::Home, '-', Key::Right, '-', '7'}, "-8700"},  // a "-" only in front
        {" 800", {Key::Home, '-', Key::Right, '-'}, " -800"},      // after the blank, not before
        {"450", {Key::Home, '.', Key::End, '.', '5'}, ".4505"},    // one "." only
    };
    for (const auto& c : cases) {
        std::vector<std::string> values = {c.start, "", "", ""};
        SETINPT(1, 80, "E1", fields, values, 15);
        std::vector<int> keys = c.keys;
        keys.push_back(Key::Enter);
        Edit(values, 1, keys);
        EXPECT_EQ(values[0], c.kept) << c.start;
    }
}

TEST_F(Forms, NumberFieldsAreDrawnWhereTheirComputedFormStands) {
    std::vector<FieldDef> fields = SampleFields();
    fields[0].number = fields[1].number = true;
    std::vector<std::string> values = {"22113", "XXXXXX", "450", ""};
    SETINPT(1, 80, "E1", fields, values, 15);
    EXPECT_EQ(Cols(5, 10, 25), " 22113    XXXXXX");  // not a number field: field 3
    EXPECT_EQ(Cols(6, 10, 14), "450  ");
    values = {" 22113", "-5", "450", ""};
    int field = 1, key = 0;
    MULTINPT(1, field, "VIEW", key, values);
    EXPECT_EQ(Cols(5, 10, 25), " 22113    -5    ");
    // The cursor follows the drawing; the text itself keeps no blank.
    EXPECT_THROW(Edit(values, 1, {Key::Backspace, '7'}), KeysExhausted);
    EXPECT_EQ(values[0], " 22117");
    values[0] = "99";
    EXPECT_THROW(Edit(values, 1, {Key::Left}), KeysExhausted);
    EXPECT_EQ(Cols(5, 10, 15), " 99   ");
    EXPECT_EQ(TheScreen().cursorCol, 12);  // on the second digit, one column in
    EXPECT_EQ(values[0], "99");
}

// A typed number that starts with its point stands where one that starts with a digit does;
// one with its sign or blank in front already fills that column.
TEST_F(Forms, ANumberThatStartsWithItsPointIsDrawnOneColumnIn) {
    std::vector<FieldDef> fields = SampleFields();
    fields[0].number = true;
    const struct {
        const char* text;
        const char* shown;  // columns 10 to 15 of row 5, the field's six and the one after
    } cases[] = {
        {".5", " .5   "},
        {".", " .    "},
        {"5.", " 5.   "},
        {"-.5", "-.5   "},
        {" .5", " .5   "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> values = {c.text, "", "", ""};
        SETINPT(1, 80, "E1", fields, values, 15);
        EXPECT_EQ(Cols(5, 10, 15), c.shown) << c.text;
    }
}
