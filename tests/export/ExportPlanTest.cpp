// The export plan is a value: once made, it holds its bytes, its labels, its
// numbers and the writer's options, and gives the same files after its
// graphic has changed or is gone.
#include <gtest/gtest.h>

#include "EngineExample.h"
#include "export/EnginePresets.h"
#include "export/ExportData.h"
#include "export/PlanCache.h"

#include <optional>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ExportPlan, OutlivesItsGraphicAndWritesTheSameFiles) {
    constexpr ExportFormat kFormats[] = {ExportFormat::Binary, ExportFormat::Assembler,
                                         ExportFormat::C};
    for (const EnginePreset& preset : enginePresets()) {
        SCOPED_TRACE(preset.name);
        for (const bool z88dk : {false, true}) {
            // The font takes 96 characters; every other preset the example.
            auto doc = std::string(preset.name) == "agd-font" ? makeBlankDocument(256, 24, 1, false)
                                                              : enginetest::exampleSprite();
            if (!doc->firstFrame->mask) doc->firstFrame->cell(1, 0)[0] = 0x3C;
            ExportSettings settings;
            settings.Export_preset = preset.name;
            settings.custom.Z88dksize = z88dk ? 1 : 0;
            settings.custom.AsmType = 4;
            settings.custom.NoLabel = 1;
            const ExportPlan plan = planExport(*doc, settings);
            ASSERT_EQ(plan.error, "");
            std::vector<Bytes> before;
            for (ExportFormat format : kFormats) before.push_back(exportContents(plan, format));
            const std::vector<std::string> where = [&] {
                std::vector<std::string> lines;
                for (size_t i = 0; i < plan.bytes.size(); ++i)
                    lines.push_back(describePlannedByte(plan, i));
                return lines;
            }();

            // Every byte of the graphic changed, its name too, then the
            // graphic closed: the plan still gives what it gave.
            for (Layer* f = doc->firstFrame.get(); f; f = f->next.get())
                for (Layer* plane : {f, f->mask.get()})
                    if (plane)
                        for (uint8_t& b : plane->cells) b = static_cast<uint8_t>(~b);
            doc->name = "renamed";
            doc.reset();
            for (size_t i = 0; i < std::size(kFormats); ++i)
                EXPECT_EQ(exportContents(plan, kFormats[i]), before[i]);
            for (size_t i = 0; i < plan.bytes.size(); ++i)
                EXPECT_EQ(describePlannedByte(plan, i), where[i]);

            // A copy is as good as the original.
            const ExportPlan copy = plan;
            EXPECT_EQ(exportContents(copy, ExportFormat::Binary), before[0]);
        }
    }
}

// What the writers once read from the graphic and the settings is in the
// plan: the label and array name, the constants' prefix, the dialect, the
// label line and const.
TEST(ExportPlan, HoldsTheWritersOptions) {
    auto doc = enginetest::exampleSprite();
    doc->name = "hero 2";
    ExportSettings settings;
    settings.custom.AsmType = 2;
    settings.custom.NoLabel = 1;
    settings.custom.Append = 1;
    ExportPlan plan = planExport(*doc, settings);
    ASSERT_EQ(plan.sections.size(), 1u);
    EXPECT_EQ(plan.sections[0].label, "hero_2");
    EXPECT_EQ(plan.sections[0].encoding, SectionEncoding::Raw);
    EXPECT_EQ(plan.sections[0].bytes, renderPlan(plan));
    EXPECT_EQ(plan.sections[0].bytes.size(), plan.bytes.size());
    EXPECT_EQ(plan.writer.constantPrefix, "HERO_2_");
    EXPECT_EQ(plan.writer.dialect, 2);
    EXPECT_FALSE(plan.writer.label);
    EXPECT_FALSE(plan.writer.constArray);
    EXPECT_TRUE(plan.writer.append);

    settings.Export_const = 1;
    EXPECT_TRUE(planExport(*doc, settings).writer.constArray);
    settings.Export_const = 0;
    settings.Export_preset = "sp1";
    EXPECT_TRUE(planExport(*doc, settings).writer.constArray);  // always with a preset
}

// A plan of several sections (as a map export makes) writes each under its
// own label, one after another, and the binary file is their bytes in turn.
TEST(ExportPlan, WritesEverySectionUnderItsLabel) {
    auto doc = makeBlankDocument(8, 8, 1, false);
    doc->name = "level";
    ExportSettings settings;
    settings.custom.SaveAttrOption = 3;  // the attribute alone: one byte, 56
    ExportPlan plan = planExport(*doc, settings);
    ASSERT_EQ(plan.sections.size(), 1u);
    PlanSection types;
    types.label = "level_types";
    types.bytes = {1, 2};
    plan.sections.push_back(types);
    plan.constants = {{"TILES", 2}};

    const Bytes binary = exportContents(plan, ExportFormat::Binary);
    EXPECT_EQ(binary, (Bytes{56, 1, 2}));
    EXPECT_EQ(renderPlan(plan), binary);

    const Bytes asmBytes = exportContents(plan, ExportFormat::Assembler);
    const std::string text(asmBytes.begin(), asmBytes.end());
    EXPECT_NE(
        text.find("level:\n\tDEFB\t 56\n\nlevel_types:\n\tDEFB\t  1,  2\n\nLEVEL_TILES\tEQU\t2\n"),
        std::string::npos)
        << text;
    const Bytes cBytes = exportContents(plan, ExportFormat::C);
    const std::string c(cBytes.begin(), cBytes.end());
    EXPECT_NE(c.find("unsigned char level[1] = {\n 56};\n\nunsigned char level_types[2] = {\n"
                     "  1,  2};\n\n#define LEVEL_TILES 2\n"),
              std::string::npos)
        << c;
}

}  // namespace

// The editor keeps the plan of the graphic on show and makes it again only
// when something it depends on changed. A graphic opened after another
// closed may take the same addresses, the same name and the same revision:
// the cache tells them apart by their ids.
TEST(ExportPlanCache, AGraphicInTheAddressOfAClosedOneGetsAPlanOfItsOwn) {
    ExportPlanCache cache;
    const ExportSettings settings;
    std::optional<Document> slot;
    slot.emplace(16, 8, false, 1);
    const Bytes first = cache.plan(*slot, settings).sections.at(0).bytes;
    slot.reset();
    slot.emplace(16, 8, false, 1);
    slot->firstFrame->cell(0, 0)[0] = 0xFF;
    const ExportPlan& second = cache.plan(*slot, settings);
    EXPECT_EQ(second.sections.at(0).bytes, planExport(*slot, settings).sections.at(0).bytes);
    EXPECT_NE(second.sections.at(0).bytes, first);
}
