// The engine presets against the worked example every engine accepts (a
// 16x16 two-frame masked sprite), their refusals and named numbers, and the
// byte map: every pixel's byte and bit as the plan names them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "EngineExample.h"
#include "export/AsmWriter.h"
#include "export/CWriter.h"
#include "export/EnginePresets.h"
#include "export/EngineText.h"
#include "export/ExportData.h"
#include "export/ExportLayout.h"
#include "support/Documents.h"

namespace {

using Bytes = std::vector<uint8_t>;
using enginetest::exampleSprite;
using enginetest::Golden;
using enginetest::hexBytes;
using enginetest::kGolden;

ExportSettings presetSettings(const char* preset) {
    ExportSettings s;
    // Just the name changes and the custom options keep their defaults. The tests of Custom do the
    // reverse: they leave the name alone and fill in s.custom.
    s.Export_preset = preset;
    return s;
}

TEST(EnginePresets, GiveTheBytesEveryEngineAccepts) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(std::string(g.preset) + (g.withMask ? " with mask" : " without mask"));
        auto doc = exampleSprite(g.withMask);
        const ExportPlan plan = planExport(*doc, presetSettings(g.preset));
        // An empty error means the plan was accepted. A refused plan has no bytes worth comparing,
        // so the test stops here.
        ASSERT_EQ(plan.error, "");
        const Bytes want = hexBytes(g.bytes);
        // Checks the table itself first, so a slip in the dump is not taken for a fault of the
        // preset.
        ASSERT_EQ(want.size(), g.size);
        EXPECT_EQ(renderPlan(plan), want);
        // The binary file is the same bytes.
        EXPECT_EQ(exportContents(plan, ExportFormat::Binary), want);
    }
}

TEST(EnginePresets, AgdSpriteIsTheGameFilesText) {
    auto doc = exampleSprite();
    const ExportPlan plan = planExport(*doc, presetSettings("agd-sprite"));
    // Two lines make a frame, with the left and right byte of each pixel row in turn: 64 0 is row
    // 1 of frame 1, its one pixel at x 1. The sprite has a mask, but the text carries none of it.
    const std::string want =
        "DEFINESPRITE    2\n"
        "                255 255 64 0 32 0 16 0 8 0 4 0 2 0 1 0\n"
        "                0 128 0 64 0 32 0 16 0 8 0 4 0 2 0 1\n"
        "                255 255 0 2 0 4 0 8 0 16 0 32 0 64 0 128\n"
        "                1 0 2 0 4 0 8 0 16 0 32 0 64 0 128 0\n";
    // Whatever the file is called, the game's text.
    for (ExportFormat format : {ExportFormat::Assembler, ExportFormat::C, ExportFormat::Binary}) {
        const Bytes written = exportContents(plan, format);
        EXPECT_EQ(std::string(written.begin(), written.end()), want);
    }
}

TEST(EnginePresets, AgdFontIsNinetySixCharactersOfEightNumbers) {
    auto doc = makeBlankDocument(256, 24, 1, false);  // 32 x 3 cells
    doc->firstFrame->cell(1, 0)[0] = 0x3C;            // the second character's first row
    const std::string text = engineText(planExport(*doc, presetSettings("agd-font")));
    std::istringstream lines(text);
    std::string line;
    // The keyword line is taken off first, so that the loop counts lines of numbers alone.
    std::getline(lines, line);
    EXPECT_EQ(line, "DEFINEFONT");
    int characters = 0;
    while (std::getline(lines, line)) {
        std::istringstream numbers(line);
        // n counts the numbers on the line and first keeps the earliest. A blank line would leave
        // them at 0 and -1 and fail both checks below.
        int n = 0, value = 0, first = -1;
        while (numbers >> value) first = n++ == 0 ? value : first;
        EXPECT_EQ(n, 8);
        // 0x3C is 60 and belongs to the second cell, so it must open the second line and no other;
        // this pins the order of the characters.
        EXPECT_EQ(first, characters == 1 ? 60 : 0);
        ++characters;
    }
    EXPECT_EQ(characters, 96);
}

TEST(EnginePresets, NamedNumbersOfTheExample) {
    auto doc = exampleSprite();
    struct Case {
        const char* preset;
        std::vector<NamedConstant> want;
    };
    // The steps follow from the layout. In sp1-masked a column is 3 characters of 8 rows of 2
    // bytes, 48, and a frame is two such columns, 96. In sp1-masked-columns the frames of one
    // column lie together, so the two steps change places: 48 to the next frame, 96 to the next
    // column.
    const Case cases[] = {
        {"sp1-masked",
         {{"SIZE", 208},
          {"FRAMES", 2},
          {"FIRST_COLUMN", 16},
          {"COLUMN_STEP", 48},
          {"FRAME_STEP", 96},
          {"HEIGHT_CHARS", 3},
          {"COLUMNS", 3}}},
        {"sp1-masked-columns",
         {{"SIZE", 208},
          {"FRAMES", 2},
          {"FIRST_COLUMN", 16},
          {"COLUMN_STEP", 96},
          {"FRAME_STEP", 48},
          {"HEIGHT_CHARS", 3},
          {"COLUMNS", 3}}},
        {"sp1",
         {{"SIZE", 104},
          {"FRAMES", 2},
          {"FIRST_COLUMN", 8},
          {"COLUMN_STEP", 24},
          {"FRAME_STEP", 48},
          {"HEIGHT_CHARS", 3},
          {"COLUMNS", 3}}},
        {"splib2", {{"SIZE", 304}, {"FRAMES", 2}, {"FRAME_STEP", 144}}},
        {"putsprite", {{"SIZE", 136}, {"FRAMES", 2}, {"FRAME_STEP", 68}}},
        {"masked-sprites", {{"SIZE", 128}, {"FRAMES", 2}, {"FRAME_STEP", 64}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const ExportPlan plan = planExport(*doc, presetSettings(c.preset));
        // The lengths are compared first so that the index below stays in range and a surplus
        // constant is caught; the order of the constants counts too.
        ASSERT_EQ(plan.constants.size(), c.want.size());
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(plan.constants[i].name, c.want[i].name);
            EXPECT_EQ(plan.constants[i].value, c.want[i].value) << c.want[i].name;
        }
    }
}

// The numbers follow the data: EQU lines in every dialect that has EQU, a
// comment in the one that has not, #define in C; the array is const.
TEST(EnginePresets, SourcesStateTheNumbersAfterTheData) {
    auto doc = exampleSprite();
    ExportPlan plan = planExport(*doc, presetSettings("sp1-masked"));
    // The lambda changes the dialect in the shared plan, so each call writes the same data in
    // another dialect and the last one chosen stays set.
    const auto inDialect = [&](int dialect) {
        plan.writer.dialect = dialect;
        return asmSource(plan);
    };
    const std::string generic = inDialect(0);
    // Searches from the end for the last data line, so the constants have to come after the whole
    // of the data.
    const auto data = generic.rfind("DEFB");
    const auto step = generic.find("SPRITE_FRAME_STEP\tEQU\t96\n");
    // Has to come before the comparison: npos is the largest value of its type, so a missing line
    // would count as lying after the data.
    ASSERT_NE(step, std::string::npos);
    EXPECT_GT(step, data);
    EXPECT_NE(generic.find("SPRITE_SIZE\tEQU\t208\n"), std::string::npos);
    EXPECT_NE(inDialect(1).find("SPRITE_COLUMN_STEP\t.EQU\t48\n"), std::string::npos);
    // This dialect states its numbers as comments, which keeps them readable in the source without
    // defining a symbol.
    EXPECT_NE(inDialect(2).find("; SPRITE_FIRST_COLUMN = 16\n"), std::string::npos);
    EXPECT_NE(inDialect(7).find("SPRITE_HEIGHT_CHARS\tEQU\t3\n"), std::string::npos);
    // The document's name serves as the array's name as it stands and, in capitals, as the prefix
    // of the constants.
    const std::string c = cSource(plan);
    EXPECT_NE(c.find("const unsigned char sprite[208] = {\n"), std::string::npos);
    EXPECT_GT(c.find("#define SPRITE_FRAME_STEP 96\n"), c.find("};\n"));
}

TEST(EnginePresets, RefuseWhatDoesNotFitAndWriteNothing) {
    struct Case {
        const char* preset;
        int width, height;
        bool mask;
        // Compared as a whole: the preset's demand, the graphic's size in pixels and cells, and
        // whether it has a mask.
        const char* message;
    };
    // Each graphic breaks a demand of its preset. The last is a limit of the format: putsprite
    // data opens with width and height in one byte each, 10 10 for 16 x 16, and 256 does not fit
    // in a byte.
    const Case cases[] = {
        {"splib2", 24, 16, true,
         "splib2 needs 16 x 16 frames with a mask; the graphic is 24 x 16 pixels (3 x 2 cells) "
         "with a mask. Nothing was written."},
        {"masked-sprites", 16, 16, false,
         "masked-sprites needs 16 x 16 frames with a mask; the graphic is 16 x 16 pixels (2 x 2 "
         "cells) without a mask. Nothing was written."},
        {"puttile", 24, 16, false,
         "puttile needs a width and a height that are multiples of 16; the graphic is 24 x 16 "
         "pixels (3 x 2 cells) without a mask. Nothing was written."},
        {"nirvana-tile", 16, 8, false,
         "nirvana-tile needs a width and a height that are multiples of 16; the graphic is 16 x 8 "
         "pixels (2 x 1 cells) without a mask. Nothing was written."},
        {"sp1-masked", 16, 16, false,
         "sp1-masked needs a mask; the graphic is 16 x 16 pixels (2 x 2 cells) without a mask. "
         "Nothing was written."},
        {"agd-sprite", 8, 8, false,
         "agd-sprite needs 16 x 16 frames; the graphic is 8 x 8 pixels (1 x 1 cells) without a "
         "mask. Nothing was written."},
        {"agd-font", 16, 16, false,
         "agd-font needs exactly 96 cells; the graphic is 16 x 16 pixels (2 x 2 cells) without a "
         "mask. Nothing was written."},
        {"putsprite", 256, 8, false,
         "putsprite needs at most 255 x 255 pixels; the graphic is 256 x 8 pixels (32 x 1 cells) "
         "without a mask. Nothing was written."},
    };
    const std::string path = ::testing::TempDir() + "refused.bin";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // Clears what an earlier case or run may have left, as the check at the end of the loop
        // takes the file's existence as proof of a write.
        std::remove(path.c_str());
        auto doc = makeBlankDocument(c.width, c.height, 1, c.mask);
        EXPECT_EQ(
            writeExport(planExport(*doc, presetSettings(c.preset)), path, ExportFormat::Binary),
            c.message);
        EXPECT_FALSE(std::ifstream(path).good()) << "a refused export wrote a file";
    }
}

// Custom through the plan is the output options' layout, byte for byte.
TEST(EnginePresets, CustomPlanIsTheOutputOptionsLayout) {
    auto doc = exampleSprite();
    OutputOptions o;
    // Asks for the size in front of the data, which is why the expected bytes start with 16, 16.
    o.Z88dksize = 1;
    o.Priorities = {1, 0, 3, 2, 4};
    o.Interleave = 1;
    ExportSettings s;
    s.custom = o;
    Bytes want{16, 16};
    // The bytes come back without the size, so they are added after the two already in want.
    const Bytes data = buildExportBytes(*doc, o, attributeMaskByte(o));
    want.insert(want.end(), data.begin(), data.end());
    EXPECT_EQ(renderPlan(planExport(*doc, s)), want);
    // The section's header length must agree with those two size bytes.
    EXPECT_EQ(planExport(*doc, s).sections.at(0).headerLine, 2);
}

// Pre-shifted copies: copy k of each frame moved right by k x 8 / N pixels,
// one column wider; the mask fills with background.
TEST(EnginePresets, CustomPreShiftedCopies) {
    auto doc = makeBlankDocument(8, 8, 1, true);
    // The top row alone is set, the graphic on the left half and the mask on the right, so a shift
    // shows in both planes at once.
    doc->firstFrame->cell(0, 0)[0] = 0xF0;
    doc->firstFrame->mask->cell(0, 0)[0] = 0x0F;
    OutputOptions o;
    o.SaveAttrOption = 2;            // pixels only
    o.Priorities = {0, 3, 4, 1, 2};  // columns, then plane, then the copies
    for (int copies : {1, 2, 4, 8}) {
        SCOPED_TRACE(copies);
        const Bytes bytes = renderPlan(customPlan(*doc, o, 0, copies));
        // A single copy is not shifted and needs no room to move into; with more copies each is a
        // column wider, the unshifted one included.
        const size_t columns = copies == 1 ? 1 : 2;
        // Columns, two planes, eight rows and the copies multiplied: four copies take 2 x 2 x 8 x
        // 4 = 128 bytes.
        ASSERT_EQ(bytes.size(), columns * 2 * 8 * copies);
        for (int k = 0; k < copies; ++k) {
            // Four copies are shifted by 0, 2, 4 and 6 pixels.
            const int shift = k * 8 / copies;
            // The copies vary faster than the rows, so the top rows of all copies lie side by side
            // at the start. With four copies, copy 1 begins at byte 4.
            const size_t at = static_cast<size_t>(k) * columns * 2;  // row 0 of copy k
            // Two bytes are modelled in one number, the left column in the high byte. For a shift
            // of 4 the graphic F000 becomes 0F00. The mask's own bits become 00FF, and the ones
            // entering from the left add F000, so its bytes are F0 and FF.
            const unsigned graphic = 0xF000u >> shift,
                           mask = (0x0FFFu >> shift) | 0xFF0000u >> shift;
            EXPECT_EQ(bytes[at], (graphic >> 8) & 0xFF) << "copy " << k;
            // A single copy has one column, so the next byte already belongs to the mask.
            if (columns == 2) {
                EXPECT_EQ(bytes[at + 1], graphic & 0xFF) << "copy " << k;
            }
            EXPECT_EQ(bytes[at + columns], (mask >> 8) & 0xFF) << "mask of copy " << k;
            if (columns == 2) {
                EXPECT_EQ(bytes[at + columns + 1], mask & 0xFF) << "copy " << k;
            }
        }
    }
}

// The byte map reads the plan: for every preset (and Custom orders) and
// random graphics, flipping any pixel changes exactly the byte and the bit the
// map names, and repainting its cell changes the attribute byte it names.
TEST(EnginePresets, ByteMapNamesTheByteAndBitAPixelChanges) {
    std::mt19937 random(17);
    std::vector<ExportSettings> layouts;
    // Taken from the list of presets itself, so a preset added later is tested here without a
    // change.
    for (const EnginePreset& p : enginePresets()) layouts.push_back(presetSettings(p.name));
    for (std::array<int, 5> order :
         {std::array<int, 5>{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {1, 3, 0, 4, 2}}) {
        ExportSettings s;
        s.custom.Priorities = order;
        s.custom.ZigZag = 1;
        s.custom.Interleave = 2;
        s.custom.Z88dksize = 1;
        layouts.push_back(s);
    }
    struct Shape {
        int width, height, frames;
        bool mask;
    };
    // Chosen so that presets with narrow demands find a graphic too: 256 x 24 has the 96 cells
    // agd-font asks for, and 16 x 16 with a mask suits splib2 and masked-sprites.
    const Shape shapes[] = {{16, 16, 2, true},
                            {16, 16, 3, false},
                            {32, 16, 2, true},
                            {256, 24, 1, false},
                            {24, 16, 2, true}};
    int checked = 0;
    for (const ExportSettings& settings : layouts)
        for (const Shape& shape : shapes) {
            auto doc = makeBlankDocument(shape.width, shape.height, shape.frames, shape.mask);
            for (Layer* l = doc->firstFrame.get(); l; l = l->next.get()) {
                for (uint8_t& b : l->cells) b = static_cast<uint8_t>(random());
                if (l->mask)
                    for (uint8_t& b : l->mask->cells) b = static_cast<uint8_t>(random());
            }
            const ExportPlan plan = planExport(*doc, settings);
            // Many pairs of preset and shape are refused by design and are passed over; the count
            // at the end makes sure enough were left.
            if (!plan.error.empty()) continue;
            SCOPED_TRACE(plan.preset + " " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            const Bytes before = renderPlan(plan);
            for (int n = 0; n < 40; ++n) {
                const int frame = static_cast<int>(random() % shape.frames);
                const bool mask = shape.mask && random() % 2;
                const int x = static_cast<int>(random() % shape.width);
                const int y = static_cast<int>(random() % shape.height);
                // Document frames are numbered from 1, while the plan and the byte map count from
                // 0.
                Layer* layer = doc->frame(frame + 1);
                if (mask) layer = layer->mask.get();
                // Asked before the change, so the map has to foretell the byte instead of reading
                // it off the result.
                const ByteLocation at = locatePixel(plan, x, y, frame, mask);
                layer->setPixel(x, y, !layer->pixel(x, y));
                const Bytes after = renderPlan(planExport(*doc, settings));
                // Flips the pixel back at once, because the bytes in before are the reference for
                // the rounds to come.
                layer->setPixel(x, y, !layer->pixel(x, y));
                std::vector<size_t> changed;
                for (size_t i = 0; i < after.size(); ++i)
                    if (after[i] != before[i]) changed.push_back(i);
                // A negative byte means that the layout leaves this pixel out, so changing it must
                // leave the export as it was.
                if (at.byte < 0) {
                    EXPECT_TRUE(changed.empty()) << "an unmapped pixel changed the export";
                    continue;
                }
                ASSERT_EQ(changed.size(), 1u) << x << "," << y << " frame " << frame;
                EXPECT_EQ(static_cast<long>(changed[0]), at.byte);
                // The exclusive or leaves just the bits that differ. Bit 0 is the lowest, so a
                // change in bit 5 gives 32.
                EXPECT_EQ(after[changed[0]] ^ before[changed[0]], 1 << at.bit);
                ++checked;

                // The attribute check repaints cells of the graphic, so a round that picked the
                // mask ends here.
                if (mask) continue;
                const uint8_t attribute = layer->attributeAt(x, y);
                // Turns over the six ink and paper bits and leaves flash and bright alone. The
                // value is sure to change, so an exported attribute must show up in the bytes.
                layer->attributeAt(x, y) = static_cast<uint8_t>(attribute ^ 0x3F);
                const Bytes painted = renderPlan(planExport(*doc, settings));
                // Restored before the comparison, so the early exits of later rounds still find
                // the original document.
                layer->attributeAt(x, y) = attribute;
                changed.clear();
                for (size_t i = 0; i < painted.size(); ++i)
                    if (painted[i] != before[i]) changed.push_back(i);
                if (at.attribute < 0) {
                    EXPECT_TRUE(changed.empty());
                } else {
                    ASSERT_FALSE(changed.empty());
                    // A layout may write one attribute several times, as nirvana-tile does with
                    // four in a row, so more than one byte can change and the map names the first.
                    EXPECT_EQ(static_cast<long>(changed[0]), at.attribute);
                }
            }
        }
    // Guards against a test that passes because nearly everything was refused or unmapped.
    EXPECT_GT(checked, 1000);
}

TEST(EnginePresets, LocationText) {
    // The values are byte, bit and attribute byte; the two escaped bytes are the UTF-8 form of a
    // middle dot.
    EXPECT_EQ(locationText({37, 5, 140}), "byte 37 bit 5 \xC2\xB7 attr 140");
    EXPECT_EQ(locationText({37, 5, -1}), "byte 37 bit 5");
    // A negative byte decides the text by itself, and the bit is not shown.
    EXPECT_EQ(locationText({-1, 0, -1}), "not exported");
}

}  // namespace
