/*
 * Checks where Tilmora.ini is looked for and which file is used. The program's path, an
 * environment lookup and the data directory go into settingsSearchPaths, which gives an ordered
 * list of candidates; loadFirstSettingsFile takes such a list and fills a Settings from the first
 * file that opens. The lookup is passed in as a function, so the order is tested with plain maps,
 * and the sources tied to the real process and build are tested separately at the end.
 */
#include "app/SettingsSearch.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/ProgramPath.h"
#include "support/ScratchDir.h"

namespace {

using Paths = std::vector<std::string>;
using Environment = std::map<std::string, std::string>;

// The lambda holds its own copy of the map, so it stays valid after the argument is gone. An
// absent name gives nullopt, while a variable set to "" gives an empty string; the table has rows
// for both.
EnvironmentLookup lookupIn(const Environment& environment) {
    return [environment](const std::string& name) -> std::optional<std::string> {
        const auto at = environment.find(name);
        if (at == environment.end()) return std::nullopt;
        return at->second;
    };
}

const DataDirectory kUsrLocal{"../share/tilmora", "/usr/local/share/tilmora"};

struct Case {
    const char* what;
    std::string program;
    Environment environment;
    DataDirectory data;
    Paths paths;
};

// The order is beside the program, the user's configuration folder, the data directory relative to
// the program, then the absolute one. Duplicates are judged by their text: in the last row the
// user and absolute candidates equal the first and drop out, but the one with "/./" stays.
TEST(SettingsSearch, CandidatesInOrder) {
    const Case cases[] = {
        {"installed program, configuration folder named",
         "/usr/local/bin/tilmora",
         {{"XDG_CONFIG_HOME", "/home/ann/cfg"}, {"HOME", "/home/ann"}},
         kUsrLocal,
         {"/usr/local/bin/Tilmora.ini", "/home/ann/cfg/tilmora/Tilmora.ini",
          "/usr/local/bin/../share/tilmora/Tilmora.ini", "/usr/local/share/tilmora/Tilmora.ini"}},
        {"no XDG_CONFIG_HOME: ~/.config",
         "/usr/local/bin/tilmora",
         {{"HOME", "/home/ann"}},
         kUsrLocal,
         {"/usr/local/bin/Tilmora.ini", "/home/ann/.config/tilmora/Tilmora.ini",
          "/usr/local/bin/../share/tilmora/Tilmora.ini", "/usr/local/share/tilmora/Tilmora.ini"}},
        {"an empty or relative XDG_CONFIG_HOME counts as unset; slashes not doubled",
         "/opt/t/bin/tilmora",
         {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/ann/"}},
         {"../share/tilmora", "/opt/t/share/tilmora/"},
         {"/opt/t/bin/Tilmora.ini", "/home/ann/.config/tilmora/Tilmora.ini",
          "/opt/t/bin/../share/tilmora/Tilmora.ini", "/opt/t/share/tilmora/Tilmora.ini"}},
        {"empty XDG_CONFIG_HOME",
         "/b/tilmora",
         {{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}},
         {"", "/d"},
         {"/b/Tilmora.ini", "/h/.config/tilmora/Tilmora.ini", "/d/Tilmora.ini"}},
        {"neither variable: no user file",
         "/b/tilmora",
         {},
         {"../share/tilmora", "/d"},
         {"/b/Tilmora.ini", "/b/../share/tilmora/Tilmora.ini", "/d/Tilmora.ini"}},
        {"a bare program name has no folder to go up from",
         "tilmora",
         {{"XDG_CONFIG_HOME", "/c/"}},
         {"../share/tilmora", "/d"},
         {"Tilmora.ini", "/c/tilmora/Tilmora.ini", "/d/Tilmora.ini"}},
        {"a path met twice is tried once",
         "/etc/xdg/tilmora/tilmora",
         {{"XDG_CONFIG_HOME", "/etc/xdg"}},
         {".", "/etc/xdg/tilmora"},
         {"/etc/xdg/tilmora/Tilmora.ini", "/etc/xdg/tilmora/./Tilmora.ini"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settingsSearchPaths(c.program, lookupIn(c.environment), c.data), c.paths);
    }
}

TEST(SettingsSearch, FirstFileThatOpensWins) {
    ScratchDir dir;
    std::ofstream(dir.path("user.ini")) << "; user\nZoom=2;\n";
    std::ofstream(dir.path("default.ini")) << "; default\nZoom=7;\n";

    Settings s;
    EXPECT_EQ(loadFirstSettingsFile(
                  {dir.path("missing.ini"), dir.path("user.ini"), dir.path("default.ini")}, s),
              dir.path("user.ini"));
    EXPECT_EQ(s.view.Zoom, 2);

    EXPECT_EQ(loadFirstSettingsFile({dir.path("missing.ini"), dir.path("default.ini")}, s),
              dir.path("default.ini"));
    EXPECT_EQ(s.view.Zoom, 7);

    // A stale value that neither file holds, so the check below can tell a reset to defaults from
    // settings left untouched.
    s.view.Zoom = 11;
    EXPECT_EQ(loadFirstSettingsFile({dir.path("missing.ini")}, s), "");
    EXPECT_EQ(s.view.Zoom, Settings{}.view.Zoom);
}

TEST(SettingsSearch, BuildLooksForItsInstalledDefaults) {
    // Whatever prefix the build was configured for, the programs and the
    // defaults stay in fixed places relative to each other.
    const DataDirectory data = installedDataDirectory();
    EXPECT_EQ(data.absolute.front(), '/');
    EXPECT_NE(data.fromProgram.front(), '/');
    // The text from the last slash on must be the folder name, so a trailing slash in the
    // configured path would fail here.
    EXPECT_EQ(data.absolute.substr(data.absolute.rfind('/')), "/tilmora");
}

TEST(ProcessEnvironment, ReadsTheEnvironment) {
    ::setenv("TILMORA_TEST_VARIABLE", "a=b", 1);
    ::unsetenv("TILMORA_TEST_UNSET");
    const EnvironmentLookup environment = processEnvironment();
    EXPECT_EQ(environment("TILMORA_TEST_VARIABLE"), std::optional<std::string>("a=b"));
    // Unset must come back as nullopt, not as an empty string.
    EXPECT_EQ(environment("TILMORA_TEST_UNSET"), std::nullopt);
}

TEST(ProgramPath, IsTheRunningFileWhateverArgv0Says) {
    // The argument is a bare name that differs from the test program's own, so the absolute path
    // ending in "/tilmora_tests" can't have come from it. Renaming the test program means changing
    // that ending.
    const std::string path = runningProgramPath("tilmora");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.rfind('/')), "/tilmora_tests");
}

}  // namespace
