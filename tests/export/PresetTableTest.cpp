// The engine presets are one table: a preset added as one row is planned,
// refused when the graphic does not fit, read from the settings, listed in
// tilmora-export's help and written by it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Settings.h"
#include "cli/ExportCommand.h"
#include "export/EnginePresets.h"
#include "export/ExportData.h"
#include "files/GraphicFiles.h"
#include "support/Documents.h"
#include "support/ScratchDir.h"

namespace {

// A test preset: each frame's attributes in reading order, then one pad;
// it needs a single row of cells.
EnginePreset attributesPreset() {
    EnginePreset p{"test-attributes", "Attributes of one row of cells"};
    // An empty text means the graphic fits. Any other text is put after "needs" in the refusal, so
    // it must read on from there: "test-attributes needs one row; ...".
    p.needs = [](const PresetShape& s) { return s.cellRows == 1 ? "" : std::string("one row"); };
    p.plan = [](PresetBuilder& b, const PresetShape& s) {
        // Row 0 is enough because needs has turned away graphics with more rows. Two frames of two
        // columns give 4 attributes, and the single pad after the loops makes 5 bytes.
        for (int f = 0; f < s.frames; ++f)
            for (int c = 0; c < s.columns; ++c) b.attribute(f, c, 0);
        b.pad(0xEE);
        b.constant("COLUMNS", s.columns);
    };
    return p;
}

class PresetTable : public ::testing::Test {
protected:
    // The table is shared by the whole process, so the row is added for each test and taken out
    // again; left in, it would turn up in later tests that walk enginePresets().
    void SetUp() override { addEnginePreset(attributesPreset()); }
    void TearDown() override { removeEnginePreset("test-attributes"); }
};

TEST_F(PresetTable, ARowAddedIsPlannedAndRefused) {
    auto doc = makeBlankDocument(16, 8, 2, false);
    doc->name = "row";
    doc->firstFrame->cellAttribute(1, 0) = 0x47;
    ExportSettings settings;
    settings.Export_preset = "test-attributes";
    const ExportPlan plan = planExport(*doc, settings);
    ASSERT_EQ(plan.error, "");
    // Frame 1 gives 56 and the 0x47 set above, frame 2 two untouched attributes of 56, then comes
    // the pad.
    EXPECT_EQ(renderPlan(plan), (std::vector<uint8_t>{56, 0x47, 56, 56, 0xEE}));
    ASSERT_EQ(plan.constants.size(), 3u);
    // SIZE and FRAMES come before the constants that the preset's own plan adds.
    EXPECT_EQ(plan.constants[0].name, "SIZE");
    EXPECT_EQ(plan.constants[1].value, 2);  // FRAMES
    EXPECT_EQ(plan.constants[2].name, "COLUMNS");
    EXPECT_EQ(plan.frameBytes, 2);  // 5 bytes / 2 frames, rounded down
    EXPECT_EQ(plan.info.back(),
              "Preset:          test-attributes (Attributes of one row of cells)");

    // 16 pixel rows are 2 rows of cells, one more than the preset takes.
    auto tall = makeBlankDocument(8, 16, 1, false);
    EXPECT_EQ(planExport(*tall, settings).error,
              "test-attributes needs one row; the graphic is 8 x 16 pixels (1 x 2 cells) "
              "without a mask.");
}

TEST_F(PresetTable, ARowAddedIsReadFromTheSettingsAndListed) {
    EXPECT_TRUE(isExportPreset("test-attributes"));
    EXPECT_EQ(enginePresets().back().name, std::string("test-attributes"));
    EXPECT_EQ(parseSettings(settingsText("; Tilmora\nExport_preset=test-attributes;\n"))
                  .output.Export_preset,
              "test-attributes");
    // The same settings text is read again without the row: an unknown name falls back to the
    // custom preset.
    removeEnginePreset("test-attributes");
    EXPECT_EQ(parseSettings(settingsText("; Tilmora\nExport_preset=test-attributes;\n"))
                  .output.Export_preset,
              kCustomPreset);
    // Puts the row back for TearDown to remove.
    addEnginePreset(attributesPreset());
}

TEST_F(PresetTable, ARowAddedReachesTheCommandLine) {
    std::ostringstream help, none;
    ASSERT_EQ(runExportCommand({"--help"}, help, none, nullptr), kExitDone);
    // Listed with the presets, under --preset.
    const std::string text = help.str();
    // The search text joins the name listed just before to the added one, so it also pins the
    // order.
    const auto preset = text.find("--preset NAME"), added = text.find("nirvana-tile, test-attributes");
    // A name not found gives npos, the largest size_t, which passes here but fails the next
    // comparison.
    EXPECT_LT(preset, added) << text;
    EXPECT_LT(added, text.find("  --format asm")) << text;

    ScratchDir dir;
    auto doc = makeBlankDocument(16, 8, 1, false);
    ASSERT_EQ(saveGraphic(*doc, dir.path("row.tlm")), "");
    std::ostringstream out, err;
    ASSERT_EQ(
        runExportCommand({"--preset", "test-attributes", dir.path("row.tlm"), dir.path("row.bin")},
                         out, err, nullptr),
        kExitDone)
        << err.str();
    std::ifstream in(dir.path("row.bin"), std::ios::binary);
    // 0x38 is 56, the attribute of each of the two blank cells; 0xEE is the pad.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "\x38\x38\xEE");
}

}  // namespace
