/*
 * Looks up a row of a choice table by one of its fields. The public functions differ only in the
 * test they hand to Find, which walks the table in order and returns the first match or null.
 */
#include "state/choices.h"

#include "platform/text.h"

namespace {

template <typename Match>
const SettingChoice* Find(const ChoiceTable& table, Match match) {
    for (const SettingChoice& c : table)
        if (match(c)) return &c;
    return nullptr;
}

}  // namespace

const SettingChoice* ChoiceByCode(const ChoiceTable& table, int code) {
    return Find(table, [&](const SettingChoice& c) { return c.code == code; });
}

const SettingChoice* ChoiceByMenuItem(const ChoiceTable& table, int item) {
    return Find(table, [&](const SettingChoice& c) { return c.menuItem == item; });
}

const SettingChoice* ChoiceByName(const ChoiceTable& table, std::string_view name) {
    return Find(table, [&](const SettingChoice& c) { return name == c.name; });
}

const SettingChoice* ChoiceByWord(const ChoiceTable& table, std::string_view word) {
    // The word is upper-cased once, outside the loop; either the name or the word of a row may
    // match, in any letter case, unlike ChoiceByName.
    const std::string upper = text::Upper(word);
    return Find(table, [&](const SettingChoice& c) { return upper == text::Upper(c.name) || upper == text::Upper(c.word); });
}
