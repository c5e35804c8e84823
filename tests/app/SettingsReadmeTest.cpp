// The README's table of settings names exactly the keys the reader knows: a
// key added to the program and not to the table (or one the table still lists
// after the program dropped it) fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "app/Settings.h"

namespace {

// The names in backticks in the first column of the first table after the
// "## Settings" heading.
std::set<std::string> readmeSettingKeys(const std::string& readme) {
    std::istringstream lines(readme);
    std::string line;
    while (std::getline(lines, line) && line != "## Settings") {
    }
    bool inTable = false;
    int row = 0;
    std::set<std::string> keys;
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) break;  // the next section: no table after all
        if (line.empty() || line[0] != '|') {
            if (inTable) break;
            continue;
        }
        inTable = true;
        if (row++ < 2) continue;  // the heading row and the |---| line
        const std::size_t end = line.find('|', 1);
        const std::string first = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        for (std::size_t open = first.find('`'); open != std::string::npos;) {
            const std::size_t close = first.find('`', open + 1);
            if (close == std::string::npos) break;
            keys.insert(first.substr(open + 1, close - open - 1));
            open = first.find('`', close + 1);
        }
    }
    return keys;
}

}  // namespace

TEST(SettingsReadme, TableNamesEveryKeyTheReaderKnows) {
    std::ifstream in(TILMORA_SOURCE_DIR "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    const std::set<std::string> documented =
        readmeSettingKeys(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_FALSE(documented.empty()) << "no settings table under \"## Settings\"";

    std::set<std::string> read;
    for (const SettingKey& key : settingKeys()) read.insert(key.name);

    for (const std::string& key : read)
        EXPECT_TRUE(documented.count(key)) << key << " is read but not in the README's table";
    for (const std::string& key : documented)
        EXPECT_TRUE(read.count(key)) << key << " is in the README's table but not read";
}

// The table is found by its heading and ends at its last row.
TEST(SettingsReadme, TableParsing) {
    const std::string readme =
        "## Installing\n| `NotThis` | 1 | x |\n\n## Settings\nWords `Nor_this`.\n\n"
        "| Key | Default | Meaning |\n|---|---|---|\n| `Zoom` | 5 | zoom |\n"
        "| `Ink`, `Paper` | 8, 8 | colour `Nor_meaning` |\n\n| `After` | 0 | later table |\n";
    EXPECT_EQ(readmeSettingKeys(readme), (std::set<std::string>{"Zoom", "Ink", "Paper"}));
}
