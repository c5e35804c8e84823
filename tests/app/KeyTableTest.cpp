// The keys as the program has them, as the Keys and mouse window lists them,
// and as the README and the manual page tell them: one set of keys.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/CommandIds.h"
#include "app/KeyTable.h"
#include "app/MenuModel.h"
#include "support/EditorFixture.h"

namespace {

// One way of writing a key: "CTRL-S" and "Ctrl-S" are one key; the README's
// arrows and minus sign and the manual's escaped dashes are the plain ones.
std::string normalKey(std::string key) {
    // Each spelling is replaced until none is left, searching from the start every time, so a
    // replacement must not contain the text it replaces or the loop would not end. "CTRL-←"
    // becomes "Ctrl-Left". Outer blanks go last, and a cell of blanks gives an empty key.
    const std::pair<const char*, const char*> spellings[] = {
        {"←", "Left"}, {"→", "Right"}, {"−", "-"}, {"\\-", "-"}, {"…", "..."},
        {"LEFT", "Left"}, {"RIGHT", "Right"}, {"CTRL", "Ctrl"}, {"ALT", "Alt"},
    };
    for (const auto& [from, to] : spellings)
        for (std::size_t at; (at = key.find(from)) != std::string::npos;)
            key.replace(at, std::string(from).size(), to);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    while (!key.empty() && key.front() == ' ') key.erase(0, 1);
    return key;
}

std::set<std::string> tableKeys() {
    std::set<std::string> keys;
    for (const KeyRow& row : keyTable())
        for (const std::string& key : row.keys) keys.insert(normalKey(key));
    return keys;
}

// Keeps empty parts and returns at least one: "|a|b|" split at "|" gives "", "a", "b" and "". The
// separator must not be empty, as the search would then never move on.
std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// A file that cannot be opened gives an empty text, which the callers notice when their heading is
// not found.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The keys of a cell of a key column: "Ctrl-1 … Ctrl-9, Ctrl-0", "+ , −
// (also on the keypad)".
void addKeys(std::set<std::string>& keys, std::string cell) {
    // The note goes before the split, so that a comma inside it makes no key.
    const std::size_t note = cell.find(" (");
    if (note != std::string::npos) cell.erase(note);
    // A range such as "Ctrl-1 … Ctrl-9" stays one key, "Ctrl-1 ... Ctrl-9", so the key table has
    // to write it as a range too.
    for (const std::string& key : split(cell, ",")) keys.insert(normalKey(key));
}

TEST(KeyTable, EveryMenuKeyIsListed) {
    const std::set<std::string> listed = tableKeys();
    std::vector<MenuDef> menus = menuBar();
    menus.push_back(assemblerMenu());
    for (const MenuDef& menu : menus)
        for (const MenuItemDef& item : menu.items) {
            // An item may have no label, and a std::string cannot be made from a null pointer.
            const std::string label = item.label ? item.label : "";
            const std::size_t tab = label.find('\t');
            if (tab == std::string::npos) continue;
            const std::string key = normalKey(label.substr(tab + 1));
            // The entries for open graphics are passed over, whatever key their labels show.
            if (item.id >= cmd::GraphicFirst && item.id <= cmd::GraphicLast) continue;
            EXPECT_TRUE(listed.count(key)) << key << " (" << label << ")";
        }
    for (const ExtraKey& key : extraKeys()) EXPECT_TRUE(listed.count(normalKey(key.key))) << key.key;
}

TEST(KeyTable, TheReadmeListsTheSameKeys) {
    const std::string readme = fileText(std::string(TILMORA_SOURCE_DIR) + "/README.md");
    const std::size_t start = readme.find("### Keys\n");
    ASSERT_NE(start, std::string::npos);
    std::set<std::string> keys;
    std::istringstream lines(readme.substr(start));
    std::string line;
    std::getline(lines, line);
    int rows = 0;
    while (std::getline(lines, line)) {
        // Blank lines count as nothing only until the table begins. After that a blank line, like
        // any other line without a leading bar, ends it.
        if (line.empty() && rows == 0) continue;
        if (line.rfind("|", 0) != 0) break;
        if (++rows <= 2) continue;  // the heading and its rule
        const auto cells = split(line, "|");  // "", key, command, key, command, ""
        // Two pairs of key and command stand side by side, so the keys are parts 1 and 3. The bar
        // before the first pair makes part 0 empty.
        ASSERT_GE(cells.size(), 5u) << line;
        addKeys(keys, cells[1]);
        addKeys(keys, cells[3]);
    }
    // Left by a row whose second pair is blank.
    keys.erase("");
    // Compares both ways: a key missing from the README fails, and so does one that only the
    // README has.
    EXPECT_EQ(keys, tableKeys());
}

TEST(KeyTable, TheManualPageListsTheSameKeys) {
    const std::string page = fileText(std::string(TILMORA_SOURCE_DIR) + "/data/man/tilmora.1.in");
    const std::size_t start = page.find(".SH KEYS");
    ASSERT_NE(start, std::string::npos);
    // The line that ends the table's column layout. Its 5 characters, line break included, are
    // skipped below so that reading starts at the first row.
    const std::size_t begin = page.find("l l.\n", start);
    const std::size_t end = page.find(".TE", start);
    ASSERT_NE(begin, std::string::npos);
    std::set<std::string> keys;
    std::istringstream lines(page.substr(begin + 5, end - begin - 5));
    std::string line;
    while (std::getline(lines, line)) addKeys(keys, line.substr(0, line.find('\t')));
    EXPECT_EQ(keys, tableKeys());
}

class KeysAndMouse : public EditorFixture {};

TEST_F(KeysAndMouse, F1ShowsEveryKey) {
    e().command(cmd::KeysAndMouse);
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(ui.texts[0].caption, "Keys and mouse");
    // Searches for the command text of each row, so a row added to the key table has to reach this
    // window as well.
    for (const KeyRow& row : keyTable()) EXPECT_NE(ui.texts[0].text.find(row.command), std::string::npos);
    EXPECT_NE(ui.texts[0].text.find("man tilmora"), std::string::npos);
}

}  // namespace
