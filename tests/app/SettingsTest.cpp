#include "app/Settings.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using Digits = std::array<int, 5>;
const Digits kNaturalOrder{0, 1, 2, 3, 4};

// Settings as read from a file holding exactly these bytes.
Settings fromFile(const std::string& bytes) { return parseSettings(settingsText(bytes)); }

// --- Integer values: how a value is located and folded ---------------------

struct ZoomCase {
    const char* file;
    int zoom;
};

TEST(SettingsInt, LocatingAndFoldingTheValue) {
    const ZoomCase cases[] = {
        {"Zoom=3;", 5},  // the first line is never searched
        {"x\nZoom=3;", 3},
        {"x\nZoom=12;", 12},              // top of the range
        {"x\nZoom=13;", 5},               // past it: default
        {"x\nZoom= 7;", 5},               // a blank folds in as -16
        {"x\nZoom=-1;", 5},               // so does a sign
        {"x\nZoom=;", 0},                 // empty value is 0
        {"x\nZoom=4", 4},                 // last line without ";"
        {"x\r\nZoom=3;\r\n", 3},          // CR before LF is outside the value
        {"x\nzoom=3;", 5},                // keys are case-sensitive
        {"x\nMyZoom=3;", 5},              // the key must start the line
        {"x\nZoom =3;", 5},               // "=" must follow the key directly
        {"x\nZoom=2;\nZoom=7;", 7},       // the last one holds
        {"x\nZoomLevel=9;\nZoom=1;", 1},  // a longer key is not this one
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(fromFile(c.file).view.Zoom, c.zoom);
    }
}

TEST(SettingsInt, EveryCharacterIsADigit) {
    // No character is checked: " " is 32 - 48 = -16, so " 7" is -16 * 10 + 7.
    EXPECT_EQ(readIntSetting("\nK= 7;", "K", -1000, 1000, 99), -153);
    EXPECT_EQ(readIntSetting("\nK=1a;", "K", -1000, 1000, 99), 10 + ('a' - '0'));
}

TEST(SettingsInt, ValueWrapsAround32Bits) {
    // 2^32 + 3 wraps to 3, which is in range; 2^31 wraps to INT_MIN.
    EXPECT_EQ(readIntSetting("\nZoom=4294967299;", "Zoom", 0, 12, 5), 3);
    EXPECT_EQ(readIntSetting("\nK=2147483648;", "K", INT_MIN, INT_MAX, 0), INT_MIN);
    EXPECT_EQ(readIntSetting("\nK=99999999999999999999;", "K", 0, 12, 5), 5);
}

TEST(SettingsInt, RangesOfIndividualKeys) {
    EXPECT_EQ(fromFile("x\nSize_wx=469;").view.Size_wx, 500);
    EXPECT_EQ(fromFile("x\nSize_wx=470;").view.Size_wx, 470);
    EXPECT_EQ(fromFile("x\nSize_wx=1280;").view.Size_wx, 1280);
    EXPECT_EQ(fromFile("x\nSize_wx=1281;").view.Size_wx, 500);
    EXPECT_EQ(fromFile("x\nInk=8;").colours.Ink, 8);  // 8 and 2 are "keep" values
    EXPECT_EQ(fromFile("x\nInk=0;").colours.Ink, 0);
    EXPECT_EQ(fromFile("x\nBright=2;").colours.Bright, 2);
    EXPECT_EQ(fromFile("x\nBright=3;").colours.Bright, 2);
    EXPECT_EQ(fromFile("x\nNewSize_y=0;").view.NewSize_y, 32);
    EXPECT_EQ(fromFile("x\nNewSize_y=192;").view.NewSize_y, 192);
    // Flags are 0-1: anything else is the default, not "true".
    EXPECT_TRUE(fromFile("x\nPixel_grid=2;").view.Pixel_grid);
    EXPECT_FALSE(fromFile("x\nAutoZoom=2;").view.AutoZoom);
    EXPECT_TRUE(fromFile("x\nAutoZoom=1;").view.AutoZoom);
}

// --- Priorities and Interleave ----------------------------------------------

struct PrioritiesCase {
    const char* value;
    Digits expected;
};

TEST(SettingsPriorities, FiveDigitOrdering) {
    const PrioritiesCase cases[] = {
        {"43210", {4, 3, 2, 1, 0}},
        {"24130", {2, 4, 1, 3, 0}},
        {"4321", {0, 4, 3, 2, 1}},  // leading zero
        {"04321", {0, 4, 3, 2, 1}},
        {"1234", kNaturalOrder},
        {"12345", kNaturalOrder},  // out of range
        {"11234", kNaturalOrder},  // repeated digit
        {"40000", kNaturalOrder},
        {"668", kNaturalOrder},  // the fallback value is no ordering either
        {"4321 ", kNaturalOrder},
    };
    for (const PrioritiesCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fromFile(std::string("x\nPriorities=") + c.value + ";").output.custom.Priorities,
                  c.expected);
    }
    EXPECT_EQ(fromFile("x\nZoom=1;").output.custom.Priorities, kNaturalOrder);
}

TEST(SettingsInterleave, ThreeReadsAsZero) {
    const std::pair<const char*, int> cases[] = {
        {"2", 2}, {"3", 0}, {"4", 4}, {"5", 5}, {"6", 0},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(fromFile(std::string("x\nInterleave=") + value + ";").output.custom.Interleave,
                  expected);
    }
}

// --- Paths ------------------------------------------------------------------

TEST(SettingsPath, TextUpToSemicolonUnchanged) {
    EXPECT_EQ(fromFile("x\nSavePath=/home/u/gfx;").directories.SavePath, "/home/u/gfx");
    EXPECT_EQ(fromFile("x\nSavePath=;").directories.SavePath, "");
    EXPECT_EQ(fromFile("x\nSavePath= /my gfx \n;").directories.SavePath, " /my gfx \n");
    EXPECT_EQ(fromFile("x\nSavePath=/last").directories.SavePath, "/last");
    EXPECT_EQ(fromFile("SavePath=/first/line;").directories.SavePath, ".");
    EXPECT_EQ(fromFile("x\nsavepath=/a;").directories.SavePath, ".");
    EXPECT_EQ(readPathSetting("x\nK=1;", "Other", "fallback"), "fallback");
}

// --- The settings text: length limit and NUL --------------------------------

TEST(SettingsText, CutAtNulOrLimitThenSemicolon) {
    EXPECT_EQ(settingsText(""), ";");
    EXPECT_EQ(settingsText("a\nZoom=4"), "a\nZoom=4;");
    EXPECT_EQ(settingsText(std::string("a\nZoom=3;\0\nInk=2;", 17)), "a\nZoom=3;;");
    const std::string longFile(10005, 'x');
    EXPECT_EQ(settingsText(longFile), std::string(9999, 'x') + ";");
}

// --- Where the file is ------------------------------------------------------

TEST(SettingsFilePath, BesideTheProgram) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/local/bin/tilmora", "/usr/local/bin/Tilmora.ini"},
        {"./tilmora", "./Tilmora.ini"},
        {"/tilmora", "/Tilmora.ini"},
        {"tilmora", "Tilmora.ini"},  // found through the search path
        {"", "Tilmora.ini"},
        {"C:\\Tools\\tilmora.exe", "C:\\Tools\\Tilmora.ini"},
        {"a\\b/tilmora", "a\\b/Tilmora.ini"},  // the later separator counts
        {"a/b\\tilmora", "a/b\\Tilmora.ini"},
    };
    for (const auto& [program, expected] : cases) {
        SCOPED_TRACE(program);
        EXPECT_EQ(settingsFilePath(program), expected);
    }
}

// --- Loading a real file ------------------------------------------------------

class SettingsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tilmora-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::remove((dir_ + "/Tilmora.ini").c_str());
        rmdir(dir_.c_str());
    }
    void writeIni(const std::string& bytes) {
        std::ofstream(dir_ + "/Tilmora.ini", std::ios::binary) << bytes;
    }
    std::string program() const { return dir_ + "/tilmora"; }

    std::string dir_;
};

TEST_F(SettingsLoad, EveryKeyFromAFile) {
    // The fixture sets every key to something other than its default, with
    // CR LF line ends.
    Settings s;
    ASSERT_TRUE(loadSettings(TILMORA_FIXTURES "/settings/tilmora", s));
    EXPECT_EQ(s.view.Zoom, 7);
    EXPECT_TRUE(s.view.AutoZoom);
    EXPECT_EQ(s.view.Size_wx, 800);
    EXPECT_EQ(s.view.Size_wy, 600);
    EXPECT_EQ(s.view.Cursor_Mode, 2);
    EXPECT_EQ(s.colours.Ink, 1);
    EXPECT_EQ(s.colours.Paper, 6);
    EXPECT_EQ(s.colours.Bright, 1);
    EXPECT_EQ(s.colours.Flash, 0);
    EXPECT_EQ(s.output.custom.Priorities, (Digits{2, 4, 1, 3, 0}));
    EXPECT_FALSE(s.view.Pixel_grid);
    EXPECT_FALSE(s.view.Character_grid);
    EXPECT_EQ(s.view.NewSize_x, 256);
    EXPECT_EQ(s.view.NewSize_y, 192);
    EXPECT_EQ(s.output.custom.SaveAttrOption, 3);
    EXPECT_EQ(s.output.custom.Interleave, 5);
    EXPECT_EQ(s.output.custom.MaskFirst, 1);
    EXPECT_EQ(s.output.custom.AttrMask, 1);
    EXPECT_EQ(s.output.custom.AttrMaskInk, 1);
    EXPECT_EQ(s.output.custom.AttrMaskPaper, 1);
    EXPECT_EQ(s.output.custom.AttrMaskBright, 1);
    EXPECT_EQ(s.output.custom.AttrMaskFlash, 1);
    EXPECT_EQ(s.output.custom.ZigZag, 1);
    EXPECT_EQ(s.output.custom.Z88dksize, 1);
    EXPECT_EQ(s.output.custom.NoLabel, 1);
    EXPECT_EQ(s.output.custom.Append, 1);
    EXPECT_EQ(s.output.custom.AsmType, 7);
    EXPECT_EQ(s.output.custom.DefaultExport, 2);
    EXPECT_EQ(s.effects.Eff_pixattr, 1);
    EXPECT_TRUE(s.effects.Eff_arr_shift);
    EXPECT_TRUE(s.effects.Eff_arr_char);
    EXPECT_FALSE(s.directories.RememberOpenFilePath);
    EXPECT_FALSE(s.directories.RememberImportImagePath);
    EXPECT_FALSE(s.directories.RememberSavePath);
    EXPECT_FALSE(s.directories.RememberExportDataPath);
    EXPECT_FALSE(s.directories.RememberExportImagePath);
    EXPECT_EQ(s.directories.OpenFilePath, "/home/u/open");
    EXPECT_EQ(s.directories.ImportImagePath, "/home/u/my pictures");
    EXPECT_EQ(s.directories.SavePath, "");
    EXPECT_EQ(s.directories.ExportDataPath, "../asm");
    EXPECT_EQ(s.directories.ExportImagePath, "/tmp");
    EXPECT_EQ(s.warnings.Warn_closefile, 0);
    EXPECT_EQ(s.warnings.Warn_exitprogram, 0);
    EXPECT_EQ(s.warnings.Warn_spriteremove, 0);
    EXPECT_EQ(s.warnings.Save_showdialog, 0);
}

TEST_F(SettingsLoad, OnlyTheFirst9999CharactersCount) {
    // "\nInk=" ends just before the last character kept, so Ink's value is cut
    // to its first digit; Zoom begins right after the limit and is not seen.
    std::string bytes(9993, '#');
    bytes += "\nInk=37;";  // '3' is character 9999
    ASSERT_EQ(bytes.find('3'), 9998u);
    bytes.resize(9999);
    bytes += "7;\nZoom=3;";
    writeIni(bytes);

    Settings s;
    ASSERT_TRUE(loadSettings(program(), s));
    EXPECT_EQ(s.colours.Ink, 3);
    EXPECT_EQ(s.view.Zoom, 5);
}

TEST_F(SettingsLoad, NulEndsTheText) {
    writeIni(std::string("x\nZoom=3;\0\nInk=2;\n", 19));
    Settings s;
    ASSERT_TRUE(loadSettings(program(), s));
    EXPECT_EQ(s.view.Zoom, 3);
    EXPECT_EQ(s.colours.Ink, 8);
}

TEST_F(SettingsLoad, EmptyFileGivesDefaultsButSucceeds) {
    writeIni("");
    Settings s;
    s.view.Zoom = 11;
    EXPECT_TRUE(loadSettings(program(), s));
    EXPECT_EQ(s.view.Zoom, 5);
}

TEST_F(SettingsLoad, MissingFileFailsWithDefaults) {
    Settings s;
    s.view.Zoom = 11;
    s.directories.SavePath = "/stale";
    s.output.custom.Priorities = {4, 3, 2, 1, 0};
    EXPECT_FALSE(loadSettings(program(), s));
    EXPECT_EQ(s.view.Zoom, 5);
    EXPECT_EQ(s.directories.SavePath, ".");
    EXPECT_EQ(s.output.custom.Priorities, kNaturalOrder);
}

}  // namespace

// The settings file shipped beside the program holds every default.
TEST(Settings, ShippedFileHoldsTheDefaults) {
    Settings read;
    ASSERT_TRUE(loadSettings(TILMORA_SOURCE_DIR "/tilmora", read));
    const Settings defaults;
    EXPECT_EQ(read.view.Zoom, defaults.view.Zoom);
    EXPECT_EQ(read.output.custom.Priorities, defaults.output.custom.Priorities);
    EXPECT_EQ(read.view.Size_wx, defaults.view.Size_wx);
    EXPECT_EQ(read.directories.OpenFilePath, defaults.directories.OpenFilePath);
    EXPECT_EQ(read.warnings.Save_showdialog, defaults.warnings.Save_showdialog);
    // Every key of the file is found: none is on its first line or misspelt.
    std::ifstream in(TILMORA_SOURCE_DIR "/Tilmora.ini");
    std::string line;
    int keys = 0;
    const std::string text = settingsText(std::string(std::istreambuf_iterator<char>(in), {}));
    std::istringstream lines(text);
    while (std::getline(lines, line))
        if (!line.empty() && line[0] != ';' && line.find('=') != std::string::npos) {
            const std::string key = line.substr(0, line.find('='));
            EXPECT_NE(readPathSetting(text, key, "missing"), "missing") << key;
            ++keys;
        }
    EXPECT_EQ(keys, 67);  // every key the program reads
    // ...and the program reads every key of the file, each once.
    EXPECT_EQ(settingKeys().size(), 67u);
    for (const SettingKey& key : settingKeys())
        EXPECT_NE(readPathSetting(text, key.name, "missing"), "missing") << key.name;
}

// Every number key: its ends are taken, one past either end gives the default.
TEST(Settings, EachNumberKeyKeepsToItsRange) {
    const Settings defaults;
    for (const SettingKey& key : settingKeys()) {
        if (key.kind != SettingKey::Kind::Number) continue;
        Settings defaultsCopy = defaults;
        const int fallback = *key.number(defaultsCopy);
        auto read = [&](long value) {
            Settings s = parseSettings(
                settingsText("x\n" + std::string(key.name) + "=" + std::to_string(value) + ";"));
            return *key.number(s);
        };
        // Interleave 3 is no interleave of its own: it reads as 0.
        const bool interleave = std::string(key.name) == "Interleave";
        EXPECT_EQ(read(key.minimum), key.minimum) << key.name;
        EXPECT_EQ(read(key.maximum), key.maximum) << key.name;
        EXPECT_EQ(read(key.minimum - 1L), fallback) << key.name;
        EXPECT_EQ(read(key.maximum + 1L), fallback) << key.name;
        if (interleave) {
            EXPECT_EQ(read(3), 0);
        }
    }
    EXPECT_EQ(findSettingKey("Zoom")->maximum, 12);
    EXPECT_EQ(findSettingKey("NoSuchKey"), nullptr);
}
