// A Tilmora.ini that cannot be read, or holds a line the reader cannot use,
// is reported (once, with the first such line's number) instead of silently
// giving defaults.
#include "app/SettingsCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Settings.h"
#include "app/SettingsSearch.h"
#include "support/ScratchDir.h"

namespace {

TEST(SettingsCheck, FirstLineNotUnderstood) {
    struct Case {
        // A std::string because the last row has a NUL inside: the explicit length 17 keeps the
        // NUL at offset 12 and the four letters after it, which a C string would drop.
        std::string text;
        int line;  // 0: every line understood
        std::string reason;
    } cases[] = {
        {"; comment\nZoom=5;\n\n# also a comment\n  \nSavePath=/a b;\r\nInk=8; trailing\n", 0, ""},
        {"", 0, ""},
        {"; c\nPriorities=01234;\nInterleave=3;\nSavePath=;\n", 0, ""},
        {"; c\nPriorities=01234;\nPriorities=43210;\n", 3,
         "Priorities given again; the last one holds"},
        {"; c\nZoom=5;\nZoom 5;\nZom=5;\n", 3, "no \"=\""},
        {"; c\nZom=5;\n", 2, "unknown key Zom"},
        {"; c\nzoom=5;\n", 2, "unknown key zoom"},
        {"; c\nZoom=5\nInk=3;\n", 2, "no \";\" after the value of Zoom"},
        {"; c\nZoom=13;\n", 2, "value out of range for Zoom"},
        {"; c\nZoom= 7;\n", 2, "value out of range for Zoom"},
        {"; c\nZoom=;\nInk=1;\n", 2, "value out of range for Zoom"},
        {"; c\nPixel_grid=2;\n", 2, "value out of range for Pixel_grid"},
        {"; c\nPriorities=11234;\n", 2, "value out of range for Priorities"},
        {"; c\nSize_wx=469;\n", 2, "value out of range for Size_wx"},
        {"Zoom=3;\n", 1, "the first line is never read"},
        // Past what the reader reads (a NUL), nothing counts.
        {std::string("; c\nZoom=5;\n\0junk\n", 17), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto problem = firstSettingsProblem(c.text);
        if (c.line == 0) {
            EXPECT_FALSE(problem) << problem->line << " " << problem->reason;
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->line, c.line);
        EXPECT_EQ(problem->reason, c.reason);
    }
    // The problem is built by hand to check the wording alone. This reason gets "(ignored)" after
    // it; a key given again does not, as its later line takes effect.
    EXPECT_EQ(settingsProblemText("/x/Tilmora.ini", {12, "unknown key Zom"}),
              "/x/Tilmora.ini, line 12: unknown key Zom (ignored)");
}

// A key given twice is reported on its second line, and that line holds.
TEST(SettingsCheck, AKeyGivenTwiceIsReportedAndTheLastHolds) {
    std::string text = "; c\n";
    for (int line = 2; line < 30; ++line) text += "; line " + std::to_string(line) + "\n";
    text += "Export_preset=custom;\nZoom=2;\n";
    text.replace(text.find("; line 5\n"), 9, "Zoom=5;\n");
    text.replace(text.find("; line 29\n"), 10, "Export_preset=sp1-masked;\n");
    const auto problem = firstSettingsProblem(text);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, 30);
    EXPECT_EQ(settingsProblemText("/x/Tilmora.ini", *problem),
              "/x/Tilmora.ini, line 30: Export_preset given again; the last one holds");
    const Settings read = parseSettings(settingsText(text));
    EXPECT_EQ(read.output.Export_preset, "custom");
    EXPECT_EQ(read.view.Zoom, 2);
}

TEST(SettingsCheck, TheShippedFileIsUnderstoodThroughout) {
    std::ifstream in(std::string(TILMORA_SOURCE_DIR) + "/Tilmora.ini", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // A file that fails to open reads as empty text, which has no problem, so without this check a
    // missing file would pass.
    ASSERT_FALSE(text.empty());
    const auto problem = firstSettingsProblem(text);
    EXPECT_FALSE(problem) << problem->line << ": " << problem->reason;
}

TEST(SettingsCheck, ReadingReportsTheFileThatIsThere) {
    ScratchDir dir;
    const std::string missing = dir.path("missing.ini");
    const std::string folder = dir.path("folder.ini");
    const std::string bad = dir.path("bad.ini");
    const std::string good = dir.path("good.ini");
    std::filesystem::create_directory(folder);
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // file is read. Ink accepts 8 but not 9.
    std::ofstream(bad) << "; c\nZoom=3;\nInk=9;\n";
    std::ofstream(good) << "; c\nZoom=4;\n";

    Settings settings;
    SettingsReading r = readFirstSettingsFile({missing, good, bad}, settings);
    EXPECT_EQ(r.path, good);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(settings.view.Zoom, 4);

    // A bad line is reported; the rest of the file still counts.
    r = readFirstSettingsFile({missing, bad, good}, settings);
    EXPECT_EQ(r.path, bad);
    EXPECT_EQ(r.problem, bad + ", line 3: value out of range for Ink (ignored)");
    EXPECT_EQ(settings.view.Zoom, 3);
    EXPECT_EQ(settings.colours.Ink, 8);

    // A folder where the file should be: reported, and the defaults.
    r = readFirstSettingsFile({folder, good}, settings);
    // A path that exists but can't be read ends the search: good is next in the list, yet it is
    // not used.
    EXPECT_EQ(r.path, "");
    EXPECT_EQ(r.problem, folder + " can't be read (Is a directory). Using defaults");
    // Zoom was 3 after the previous call, so this shows that the settings are reset, not left as
    // they were.
    EXPECT_EQ(settings.view.Zoom, Settings{}.view.Zoom);

    if (::geteuid() != 0) {  // the superuser reads everything
        std::filesystem::permissions(bad, std::filesystem::perms::none);
        r = readFirstSettingsFile({bad}, settings);
        EXPECT_EQ(r.problem, bad + " can't be read (Permission denied). Using defaults");
    }

    // None there: every place looked at is named.
    r = readFirstSettingsFile({missing, dir.path("nor/Tilmora.ini")}, settings);
    EXPECT_EQ(r.path, "");
    EXPECT_EQ(r.problem, "No Tilmora.ini (looked for " + missing + " and " +
                             dir.path("nor/Tilmora.ini") + "). Using defaults");
}

}  // namespace
