/*
 * Checks the text helpers that cut names, folders and endings out of paths and widen dialog
 * filters, with slash and backslash both as separators.
 */
#include "files/FileNames.h"

#include <gtest/gtest.h>

// Four characters go whatever they are, and a shorter name leaves nothing. In UTF-8 "é.tl" is four
// characters but five bytes, so cutting bytes would leave half of the é.
TEST(GraphicName, TakesFileNameWithoutItsLastFourCharacters) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/home/user/ship.tlm", "ship"},
        {"C:\\gfx\\ship.scr", "ship"},
        {"/work/a.b/tile07.png", "tile07"},
        {"/ship.tlm", "ship"},
        {"ship.tlm", "ship"},
        {"dir\\sub/x.y.TLM", "x.y"},  // the later separator wins, only the last 4 go
        {"/tmp/out.bin", "out"},
        {"/tmp/.tlm", ""},
        {"ab", ""},
        {"/gfx/ñandú.tlm", "ñandú"},  // characters, not bytes
        {"/gfx/nave.pñg", "nave"},    // an extension of a two-byte character
        {"/gfx/é.tl", ""},            // four characters: all of it goes
    };
    for (const Case& c : cases) EXPECT_EQ(graphicNameFromPath(c.path), c.name) << c.path;
}

// The separator stays on the end; a bare file name gives an empty string.
TEST(DirectoryPart, KeepsEverythingUpToTheLastSeparator) {
    EXPECT_EQ(directoryPart("/home/user/ship.tlm"), "/home/user/");
    EXPECT_EQ(directoryPart("C:\\gfx\\ship.scr"), "C:\\gfx\\");
    EXPECT_EQ(directoryPart("ship.tlm"), "");
}

// A longer ending loses its start, and a shorter name is used whole.
TEST(UpperExtension, LastThreeCharactersInCapitals) {
    EXPECT_EQ(upperExtension("/x/ship.tlm"), "TLM");
    EXPECT_EQ(upperExtension("/x/ship.Scr"), "SCR");
    EXPECT_EQ(upperExtension("a.jpeg"), "PEG");
    EXPECT_EQ(upperExtension("ab"), "AB");
}

// Labels stay as they are; capitals follow all of an entry's own patterns, and * or *.BIN, already
// the same in capitals, isn't repeated.
TEST(FileDialogFilter, PatternsAlsoMatchUpperCaseExtensions) {
    const struct {
        const char* filter;
        const char* want;
    } cases[] = {
        {"Tilmora graphic format (*.tlm)|*.tlm", "Tilmora graphic format (*.tlm)|*.tlm;*.TLM"},
        {"Pictures (*.bmp;*.png)|*.bmp;*.png|All|*",
         "Pictures (*.bmp;*.png)|*.bmp;*.png;*.BMP;*.PNG|All|*"},
        {"Binary (*.BIN)|*.BIN", "Binary (*.BIN)|*.BIN"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(withUpperCasePatterns(c.filter), c.want) << c.filter;
}
