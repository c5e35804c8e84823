// Export Data with an engine preset through the editor: the example's bytes
// from the window, the writer by the ending or by the file type chosen, the
// refusal shown, and the status bar's byte map read-out under the pointer.
#include <fstream>

#include "EngineExample.h"
#include "ExportTestSupport.h"
#include "files/GraphicFiles.h"
#include "support/EditorFixture.h"
#include "support/ScratchDir.h"

namespace {

using exporttest::readText;

class PresetExport : public EditorFixture {
protected:
    ScratchDir scratch;
    // Opens the example sprite (with or without its mask) in the editor.
    void openExample(bool withMask = true) {
        auto doc = enginetest::exampleSprite(withMask);
        const std::string path = scratch.path("sprite.tlm");
        ASSERT_EQ(saveGraphic(*doc, path), "");
        ui.pathAnswers.push_back(path);
        e().command(cmd::Load);
        ASSERT_NE(st().currentDocument, nullptr);
    }
    void exportTo(const std::string& name, int filterIndex = -1) {
        ui.pathAnswers.push_back(scratch.path(name));
        if (filterIndex >= 0) ui.exportFilterAnswers.push_back(filterIndex);
        e().command(cmd::ExportData);
    }
    std::vector<uint8_t> bytesOf(const std::string& name) {
        const std::string text = readText(scratch.path(name));
        return std::vector<uint8_t>(text.begin(), text.end());
    }
};

TEST_F(PresetExport, TheWindowWritesEveryPresetsExampleBytes) {
    openExample();
    for (const enginetest::Golden& g : enginetest::kGolden) {
        if (!g.withMask) continue;
        SCOPED_TRACE(g.preset);
        ExportSettings chosen = st().settings.output;
        chosen.Export_preset = g.preset;
        ui.exportSettingsAnswers.push_back(chosen);
        e().command(cmd::OutputOptions);
        ASSERT_EQ(st().settings.output.Export_preset, g.preset);
        exportTo("out.bin");
        EXPECT_EQ(bytesOf("out.bin"), enginetest::hexBytes(g.bytes));
    }
}

// A known ending decides; any other ending takes the file type chosen in the
// dialog (here filter 0: BIN, ASM, C).
TEST_F(PresetExport, TheWriterFollowsTheEndingElseTheChosenType) {
    settings.output.Export_preset = "sp1-masked";
    start();
    openExample();
    exportTo("a.inc", 0);  // assembler whatever the type chosen
    EXPECT_NE(readText(scratch.path("a.inc")).find("SPRITE_FRAME_STEP\tEQU\t96"),
              std::string::npos);
    exportTo("b.data", 0);
    EXPECT_EQ(bytesOf("b.data").size(), 208u);
    exportTo("c.data", 2);
    EXPECT_NE(readText(scratch.path("c.data")).find("const unsigned char sprite[208]"),
              std::string::npos);
}

TEST_F(PresetExport, ARefusalIsShownAndNothingWritten) {
    settings.output.Export_preset = "splib2";
    start();
    newGraphic(24, 16);
    exportTo("x.bin");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "splib2 needs 16 x 16 frames with a mask; the graphic is 24 x 16 pixels (3 x 2 "
              "cells) without a mask. Nothing was written.");
    EXPECT_FALSE(std::ifstream(scratch.path("x.bin")).good());
}

TEST_F(PresetExport, TheStatusBarNamesTheByteUnderThePointer) {
    settings.output.Export_preset = "putchars";
    start();
    openExample();
    e().command(cmd::NextFrame);  // frame 2
    press(PointerKind::Motion, 9, 9, false, false);
    EXPECT_EQ(ui.status[2], "byte 61 bit 6 \xC2\xB7 attr 71");
    // The mask view names mask bytes; putchars has none.
    settings.output.Export_preset = "sp1-masked";
    start();
    openExample();
    press(PointerKind::Motion, 1, 1, false, false);
    EXPECT_EQ(ui.status[2], "byte 19 bit 6");
    e().command(cmd::ViewMask);
    press(PointerKind::Motion, 1, 1, false, false);
    EXPECT_EQ(ui.status[2], "byte 18 bit 6");
}

}  // namespace
