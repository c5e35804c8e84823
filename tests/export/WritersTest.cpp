// The assembler, C and binary writers: golden files for whole texts, the
// header facts, number formats, labels, appending, binary sizes and the
// choice of writer by the file name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ExportTestSupport.h"
#include "export/AsmWriter.h"
#include "export/BinaryWriter.h"
#include "export/CWriter.h"
#include "export/ExportData.h"
#include "export/ExportLayout.h"
#include "support/CustomPlan.h"
#include "support/ScratchDir.h"

namespace {

using exporttest::expectGolden;
using exporttest::makeTagged;
using exporttest::readText;

// 16x8, one frame: values that show the number formats (0, 7, 10, 56, 255).
std::unique_ptr<Document> smallGraphic() {
    // The constructor takes the mask flag before the frame count, the reverse of makeTagged.
    // Swapped arguments would still compile, as bool and int convert to each other.
    auto doc = std::make_unique<Document>(16, 8, false, 1);
    doc->name = "ship";
    const uint8_t left[8] = {0, 7, 10, 56, 255, 128, 1, 99};
    const uint8_t right[8] = {200, 16, 32, 64, 15, 240, 170, 85};
    for (int line = 0; line < 8; ++line) {
        doc->firstFrame->cell(0, 0)[line] = left[line];
        doc->firstFrame->cell(1, 0)[line] = right[line];
    }
    doc->firstFrame->cellAttribute(0, 0) = 56;
    doc->firstFrame->cellAttribute(1, 0) = 71;
    return doc;
}

// 8x8 "spr": lines 1..8, attribute 56.
std::unique_ptr<Document> spr() {
    // The attribute is left as a new document has it; the tests below count on it being 56.
    auto doc = std::make_unique<Document>(8, 8, false, 1);
    doc->name = "spr";
    for (int line = 0; line < 8; ++line) doc->firstFrame->cell(0, 0)[line] = uint8_t(line + 1);
    return doc;
}

// A graphic and options that bring every optional header line.
std::unique_ptr<Document> busyGraphic() {
    // Two columns, two rows, two frames and a mask give every sort key more than one value, so
    // none drops out of the header's list.
    auto doc = makeTagged(16, 16, 2, true);
    doc->name = "busy";
    return doc;
}
OutputOptions busyOptions() {
    OutputOptions o;
    // Keys run from the innermost to the outermost, so 4, the frame number, sits in the middle
    // here: frames change faster than the last two keys.
    o.Priorities = {0, 1, 4, 3, 2};
    o.SaveAttrOption = 1;
    o.Interleave = 4;
    o.MaskFirst = 1;
    o.AttrMask = 1;
    o.AttrMaskInk = o.AttrMaskBright = 1;
    o.ZigZag = 1;
    o.Z88dksize = 1;
    return o;
}

// ---- Assembler ----

TEST(AsmWriter, EightDialectsMatchTheirGoldenFiles) {
    auto doc = smallGraphic();
    for (int dialect = 0; dialect < kAsmDialects; ++dialect) {
        SCOPED_TRACE("dialect " + std::to_string(dialect));
        // Each dialect has a golden file named by its number, so a new dialect needs a new file. A
        // missing file ends only the call to expectGolden, and the loop goes on to the other
        // dialects.
        expectGolden("ship_dialect" + std::to_string(dialect) + ".asm",
                     asmSource(customPlanOf(*doc, OutputOptions{}, dialect)));
    }
}

TEST(AsmWriter, EveryOptionalHeaderLineMatchesGoldenFile) {
    auto doc = busyGraphic();
    const OutputOptions o = busyOptions();
    expectGolden("busy.asm", asmSource(customPlanOf(*doc, o, 0)));
}

TEST(AsmWriter, SmallSpriteInGenericAssembler) {
    auto doc = spr();
    const std::string want =
        "; ASM source file created by Tilmora v1.20\n"
        "; Graphic data for a ZX Spectrum program, exported by the Tilmora editor\n"
        "\n"
        ";GRAPHIC DATA:\n"
        ";Pixel Size:      (  8,   8)\n"
        ";Char Size:       (  1,   1)\n"
        ";Sort Priorities: Char line\n"
        ";Data Outputted:  Gfx+Attr\n"
        ";Interleave:      Line\n"
        ";Mask:            No\n"
        "\n"
        "spr:\n"
        "\tDEFB\t  1,  2,  3,  4,  5,  6,  7,  8\n"
        "\tDEFB\t 56\n";
    // The whole text is compared, the version in the banner included, so a change of version or of
    // any header line must be made here too. The eight pixel lines fill one DEFB, and the
    // attribute starts a row of its own.
    EXPECT_EQ(asmSource(customPlanOf(*doc, OutputOptions{}, 0)), want);

    OutputOptions noLabel;
    noLabel.NoLabel = 1;
    const std::string text = asmSource(customPlanOf(*doc, noLabel, 0));
    // Without a label the data follows the header's blank line directly; no empty line stands
    // where the label was.
    EXPECT_NE(text.find(";Mask:            No\n\n\tDEFB\t  1,"), std::string::npos) << text;
}

TEST(AsmWriter, Z88dkSizeLineInEachNumberFormat) {
    Document doc(24, 16, false, 1);
    doc.name = "z";
    OutputOptions o;
    o.Z88dksize = 1;
    // Height comes before width: 24 x 16 pixels give 16, 24, or $10,$18 in the hexadecimal of
    // dialect 4.
    EXPECT_NE(asmSource(customPlanOf(doc, o, 0)).find("z:\n\tDEFB\t 16, 24\n\tDEFB\t"),
              std::string::npos);
    EXPECT_NE(asmSource(customPlanOf(doc, o, 4)).find("z:\n\tDEFB\t$10,$18\n\tDEFB\t"),
              std::string::npos);
    EXPECT_NE(asmSource(customPlanOf(doc, o, 0))
                  .find(";First two bytes are y and x pixel size, for z88dk libraries\n"),
              std::string::npos);

    Document wide(256, 8, false, 1);
    wide.name = "w";
    // Each size is one byte, and only the low byte of a larger one is written: 256 is 0x100 and
    // gives 0x00.
    EXPECT_NE(asmSource(customPlanOf(wide, o, 5)).find("w:\n\tDEFB\t0x08,0x00\n"),
              std::string::npos);
}

TEST(AsmWriter, DialectTwoCutsTheLabelToThirteenCharacters) {
    auto doc = spr();
    doc->name = "abcdefghijklmnopqrst";  // 20 characters
    const std::string text = asmSource(customPlanOf(*doc, OutputOptions{}, 2));
    // This dialect writes no colon after the label, indents with spaces, and puts one value on a
    // line without padding.
    EXPECT_NE(text.find("\nabcdefghijklm\n              DEFB 1\n              DEFB 2\n"),
              std::string::npos)
        << text;
    // One letter more than the cut must not occur anywhere, so the full name may not slip into the
    // header either.
    EXPECT_EQ(text.find("abcdefghijklmn"), std::string::npos);
    EXPECT_NE(asmSource(customPlanOf(*doc, OutputOptions{}, 0)).find("\nabcdefghijklmnopqrst:\n"),
              std::string::npos);
}

// The name becomes a label and an array name that assemble and compile,
// whatever the user called the graphic.
TEST(ExportNames, AreValidIdentifiersInEveryDialectAndInC) {
    // Characters that an identifier cannot hold become one underscore each, counted as characters
    // and not as bytes: the two letters of two UTF-8 bytes in the fourth name give two
    // underscores, not four. A leading digit gets an underscore in front, and an empty name
    // becomes one. The last name is split in two literals because b is a hex digit and would
    // otherwise be read as part of the escape.
    struct Case {
        const char* name;
        const char* id;
    } cases[] = {
        {"ship", "ship"},
        {"ship two", "ship_two"},
        {"3d-logo", "_3d_logo"},
        {"größe", "gr__e"},
        {"", "_"},
        {"_ok_9", "_ok_9"},
        {"a\xff"
         "b",
         "a_b"},  // a stray byte is one character too
    };
    auto doc = spr();
    for (const Case& c : cases) {
        EXPECT_EQ(exportIdentifier(c.name), c.id) << c.name;
        doc->name = c.name;
        for (int dialect = 0; dialect < kAsmDialects; ++dialect) {
            const std::string text = asmSource(customPlanOf(*doc, OutputOptions{}, dialect));
            // Dialect 2 cuts the identifier to 13 characters and has no colon; the others keep it
            // whole. The line break put before it in the search makes sure that the label starts
            // its line.
            const std::string label =
                dialect == 2 ? std::string(c.id).substr(0, 13) + "\n" : std::string(c.id) + ":\n";
            EXPECT_NE(text.find("\n" + label), std::string::npos) << c.name << " " << dialect;
        }
        // The C array bears the same identifier. The bracket in the search shows that the name
        // ends there.
        EXPECT_NE(cSource(customPlanOf(*doc, OutputOptions{}))
                      .find(std::string("unsigned char ") + c.id + "["),
                  std::string::npos)
            << c.name;
    }
}

TEST(AsmWriter, InterleaveIsNamedEvenForAttributesOnly) {
    auto doc = spr();
    OutputOptions o;
    // 3 writes the attributes alone, so the interleave has no pixel data to act on, yet its line
    // stays in the header.
    o.SaveAttrOption = 3;
    o.Interleave = 2;
    const std::string text = asmSource(customPlanOf(*doc, o, 0));
    EXPECT_NE(text.find(";Data Outputted:  Attr\n;Interleave:      Column\n"), std::string::npos);
    // The expected ending is 5 characters long. The size is tested first because size() - 5 would
    // wrap round on a shorter text and compare would throw.
    EXPECT_TRUE(text.size() >= 5 && text.compare(text.size() - 5, 5, "\t 56\n") == 0) << text;
}

// ---- Header facts shared by both text writers ----

TEST(ExportHeader, MaskLabels) {
    struct Case {
        bool mask;
        int maskFirst, attrMask;
        const char* label;
    };
    // The first row sets both mask options on a graphic without a mask: the label stays at "No"
    // whatever they say.
    const Case cases[] = {
        {false, 1, 1, "Mask:            No"},
        {true, 0, 0, "Mask:            Yes"},
        {true, 1, 0, "Mask:            Yes, before graphic"},
        {true, 0, 1, "Mask:            Yes, including attributes"},
        {true, 1, 1, "Mask:            Yes, including attributes and before graphic"},
    };
    for (const Case& c : cases) {
        auto doc = makeTagged(8, 8, 1, c.mask);
        OutputOptions o;
        o.MaskFirst = c.maskFirst;
        o.AttrMask = c.attrMask;
        const auto lines = exportInfoLines(*doc, o, 0);
        // Whole lines are compared, so the plain "Yes" is not satisfied by a longer label that
        // begins with it.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.label), lines.end()) << c.label;
        // The attribute-mask line follows AttrMask, also without a mask.
        const bool hasMaskLine =
            std::find(lines.begin(), lines.end(), "Attribute Mask:    0") != lines.end();
        // With AttrMask set and none of its parts chosen, the line gives the value 0.
        EXPECT_EQ(hasMaskLine, c.attrMask == 1) << c.label;
    }
}

TEST(ExportHeader, SortPrioritiesListOnlyKeysWithMoreThanOneValue) {
    struct Case {
        int w, h, frames;
        bool mask;
        const char* line;
    };
    // Keys are listed from the innermost to the outermost. 8 x 16 pixels with two frames have one
    // column and no mask, so X char and Mask drop out, while Y char and Frame number stay.
    const Case cases[] = {
        {8, 8, 1, false, "Sort Priorities: Char line"},
        {16, 8, 1, false, "Sort Priorities: X char, Char line"},
        {8, 16, 2, false, "Sort Priorities: Char line, Y char, Frame number"},
        {16, 16, 2, true, "Sort Priorities: X char, Char line, Y char, Mask, Frame number"},
    };
    for (const Case& c : cases) {
        auto doc = makeTagged(c.w, c.h, c.frames, c.mask);
        const auto lines = exportInfoLines(*doc, OutputOptions{}, 0);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
        const bool hasFrames =
            std::find(lines.begin(), lines.end(), "Frames:             2") != lines.end();
        // The frame count follows the same rule: its line appears only when there is more than one
        // frame.
        EXPECT_EQ(hasFrames, c.frames > 1) << c.line;
    }
}

// ---- C ----

TEST(CWriter, SmallSpriteWithAndWithoutZ88dkSize) {
    auto doc = spr();
    const std::string head =
        "/* C source file created by Tilmora v1.20                                */\n";
    const std::string text = cSource(customPlanOf(*doc, OutputOptions{}));
    // Stops the test on a wrong first line, since the positions below are counted from its end.
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
    const size_t second = text.find('\n') + 1;
    // The second banner line is not compared as text. Its length is checked, 75 characters before
    // the line break, and then that the comment closes in the last two, at offsets 73 and 74.
    EXPECT_EQ(text.find('\n', second) - second, 75u);
    EXPECT_EQ(text.compare(second + 73, 3, "*/\n"), 0);
    const std::string tail =
        "\n\n/*\n"
        "GRAPHIC DATA:\n"
        "Pixel Size:      (  8,   8)\n"
        "Char Size:       (  1,   1)\n"
        "Sort Priorities: Char line\n"
        "Data Outputted:  Gfx+Attr\n"
        "Interleave:      Line\n"
        "Mask:            No\n"
        "*/\n"
        "\n"
        "unsigned char spr[9] = {\n"
        "  1,  2,  3,  4,  5,  6,  7,  8,\n"
        " 56};\n";
    // Compares from the end of the second banner line to the end of the text, so nothing may
    // follow the closing brace but its line break. The array length of 9 is 8 pixel lines and 1
    // attribute.
    EXPECT_EQ(text.substr(text.find('\n', second)), tail);

    OutputOptions z88dk;
    z88dk.Z88dksize = 1;
    // The two size values stand on a line of their own and count in the array length: 9 + 2 is 11.
    EXPECT_NE(cSource(customPlanOf(*doc, z88dk))
                  .find("unsigned char spr[11] = {\n"
                        "  8,   8, \n"
                        "  1,  2,  3,  4,  5,  6,  7,  8,\n"
                        " 56};\n"),
              std::string::npos);
}

TEST(CWriter, GoldenFiles) {
    expectGolden("ship.c", cSource(customPlanOf(*smallGraphic(), OutputOptions{})));
    const OutputOptions o = busyOptions();
    // The same graphic and options as for busy.asm, so both text writers are tested on the full
    // set of header lines.
    expectGolden("busy.c", cSource(customPlanOf(*busyGraphic(), o)));
}

// ---- Binary ----

TEST(BinaryWriter, SizesAndZ88dkBytes) {
    Document square(16, 16, false, 1);
    OutputOptions o;
    // 4 cells of 8 pixel bytes and 1 attribute make 36; the z88dk size adds 2 in front.
    EXPECT_EQ(binaryBytes(customPlanOf(square, o)).size(), 36u);
    o.Z88dksize = 1;
    const auto bytes = binaryBytes(customPlanOf(square, o));
    ASSERT_EQ(bytes.size(), 38u);
    EXPECT_EQ(bytes[0], 16);
    EXPECT_EQ(bytes[1], 16);

    Document wide(256, 8, false, 1);
    const auto wideBytes = binaryBytes(customPlanOf(wide, o));
    // The square above cannot show which size comes first. This graphic does: height 8, then the
    // low byte of width 256, which is 0.
    EXPECT_EQ(wideBytes[0], 8);
    EXPECT_EQ(wideBytes[1], 0);
}

// ---- Files ----

class ExportFiles : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so no test finds files left by another.
    ScratchDir scratch;
};

TEST_F(ExportFiles, WriterIsChosenByTheLastThreeLetters) {
    struct Case {
        const char* name;
        ExportFormat format;
    };
    // The last three characters decide, in either case and without need of a dot, as "abin" shows.
    // Names that match neither bin nor asm get the C writer.
    const Case cases[] = {
        {"out.BIN", ExportFormat::Binary}, {"out.bin", ExportFormat::Binary},
        {"out.Bin", ExportFormat::Binary}, {"out.asm", ExportFormat::Assembler},
        {"out.c", ExportFormat::C},        {"out.h", ExportFormat::C},
        {"out.txt", ExportFormat::C},      {"abin", ExportFormat::Binary},
    };
    auto doc = spr();
    const OutputOptions o;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exportFormatFor(c.name), c.format);
        const std::string path = scratch.path(c.name);
        // Each file is read back before the next is written, so names that differ only in case may
        // share one file.
        ASSERT_EQ(writeExport(customPlanOf(*doc, o, 3), path, exportFormatFor(path)), "");
        const std::string text = readText(path);
        switch (c.format) {
            // The escapes are octal: \10 is 8, the last pixel line, and \70 is 56, the attribute.
            case ExportFormat::Binary: EXPECT_EQ(text, std::string("\1\2\3\4\5\6\7\10\70")); break;
            case ExportFormat::Assembler:
                EXPECT_EQ(text, asmSource(customPlanOf(*doc, o, 3)));
                break;
            case ExportFormat::C: {
                // A header is written to be included: guarded, static const.
                ExportPlan plan = customPlanOf(*doc, o);
                // The plan given to writeExport did not ask for a header: writeExport goes by the
                // file name. The expected text is made by setting the flag by hand.
                plan.writer.cHeader = std::string(c.name) == "out.h";
                EXPECT_EQ(text, cSource(plan));
                break;
            }
        }
    }
}

TEST_F(ExportFiles, AppendAddsAndReplaceStartsAfresh) {
    auto doc = spr();
    OutputOptions append;
    append.Append = 1;
    for (const char* name : {"twice.asm", "twice.c", "twice.bin"}) {
        SCOPED_TRACE(name);
        const std::string path = scratch.path(name);
        // Appending to a file that does not exist yet creates it.
        ASSERT_EQ(writeExport(customPlanOf(*doc, append, 0), path, exportFormatFor(path)), "");
        const std::string once = readText(path);
        ASSERT_EQ(writeExport(customPlanOf(*doc, append, 0), path, exportFormatFor(path)), "");
        // An appended export is the complete text again, banner and all, with nothing put between
        // the two copies.
        EXPECT_EQ(readText(path), once + once);
        // The same file without Append: both copies give way to a single one.
        ASSERT_EQ(writeExport(customPlanOf(*doc, OutputOptions{}, 0), path, exportFormatFor(path)),
                  "");
        EXPECT_EQ(readText(path), once);
    }
    // The second assembler export starts on a line of its own, also after a
    // last line someone left without its line break.
    EXPECT_NE(readText(scratch.path("twice.asm")).find("\tDEFB\t 56\n"), std::string::npos);
    // The loop left one copy in the file, so this export is its second.
    writeExport(customPlanOf(*doc, append, 0), scratch.path("twice.asm"),
                exportFormatFor(scratch.path("twice.asm")));
    EXPECT_NE(readText(scratch.path("twice.asm")).find("\tDEFB\t 56\n; ASM source file created by"),
              std::string::npos);
    for (const char* name : {"glued.asm", "glued.c"}) {
        SCOPED_TRACE(name);
        const std::string path = scratch.path(name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the export opens the file.
        std::ofstream(path) << "\tDEFB\t 99";
        ASSERT_EQ(writeExport(customPlanOf(*doc, append, 0), path, exportFormatFor(path)), "");
        const std::string text = readText(path);
        // The old text is 9 characters, so the added line break is at index 9 and the export
        // begins at index 10. That character may not be another break: one is added, not two.
        EXPECT_EQ(text.rfind("\tDEFB\t 99\n", 0), 0u) << text;
        EXPECT_NE(text[10], '\n');
    }
}

TEST_F(ExportFiles, FailuresAreReportedAndKeepTheOldFile) {
    auto doc = spr();
    // Appending into a folder, and replacing in a folder that is not there.
    OutputOptions append;
    append.Append = 1;
    const std::string folder = scratch.path("folder.bin");
    // A folder with a name like a file's: the format is chosen from the name as usual, and the
    // failure comes on opening it.
    std::filesystem::create_directory(folder);
    std::string error = writeExport(customPlanOf(*doc, append, 0), folder, exportFormatFor(folder));
    // An error begins with the path it concerns, here and in the cases below.
    EXPECT_EQ(error.rfind(folder, 0), 0u) << error;
    // The folder "nowhere" is never created, and writeExport does not make it either.
    const std::string missing = scratch.path("nowhere/out.c");
    error = writeExport(customPlanOf(*doc, OutputOptions{}, 0), missing, exportFormatFor(missing));
    EXPECT_EQ(error.rfind(missing, 0), 0u) << error;

    // A name so long that no temporary file fits beside it: replacing fails
    // and the previous contents stay.
    const std::string longName = scratch.path(std::string(250, 'x') + ".bin");
    // The name is 254 characters, just under the 255 that common file systems allow, so this file
    // can be made while a longer name beside it cannot.
    std::ofstream(longName) << "previous";
    error =
        writeExport(customPlanOf(*doc, OutputOptions{}, 0), longName, exportFormatFor(longName));
    EXPECT_EQ(error.rfind(longName, 0), 0u) << error;
    EXPECT_EQ(readText(longName), "previous");
}

}  // namespace
