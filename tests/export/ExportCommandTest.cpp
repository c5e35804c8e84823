// Export Data and Output options through the editor: the save dialog it
// asks, the options it passes, the file it writes and what it reports.
#include <filesystem>

#include "ExportTestSupport.h"
#include "export/BinaryWriter.h"
#include "export/CWriter.h"
#include "support/CustomPlan.h"
#include "support/EditorFixture.h"
#include "support/ScratchDir.h"

namespace {

using exporttest::readText;

// These tests drive the editor's export and output-options commands through a scripted user
// interface. A test changes settings, calls start() and creates a graphic, queues any dialog
// answer, then runs the command. It checks what the dialogs were asked, what messages appeared,
// which file was written and what the editor state holds afterwards. Setting changes go in before
// start(), and answers must be queued before the command that asks for them.
class ExportCommand : public EditorFixture {
protected:
    ScratchDir scratch;
    // Exports the current graphic to name in the scratch folder through the command.
    void exportTo(const std::string& name) {
        ui.pathAnswers.push_back(scratch.path(name));
        e().command(cmd::ExportData);
    }
};

TEST_F(ExportCommand, DoesNothingWithoutAGraphic) {
    e().command(cmd::ExportData);
    EXPECT_TRUE(ui.pathRequests.empty());
}

TEST_F(ExportCommand, SaveDialogFollowsDefaultExportAndAppend) {
    struct Case {
        int defaultExport, append;
        const char* filter;
    };
    // The patterns are lower case, so that the ending the file dialog adds to
    // the suggested name is too ("sheet.bin"); the window adds the upper-case
    // ones for matching.
    const Case cases[] = {
        {0, 0, "raw BINary (*.BIN)|*.bin|ASM Source (*.ASM)|*.asm|C Source (*.C)|*.c"},
        {1, 1, "ASM Source (*.ASM)|*.asm|C Source (*.C)|*.c|raw BINary (*.BIN)|*.bin"},
        {2, 0, "C Source (*.C)|*.c|raw BINary (*.BIN)|*.bin|ASM Source (*.ASM)|*.asm"},
    };
    for (const Case& c : cases) {
        settings.output.custom.DefaultExport = c.defaultExport;
        settings.output.custom.Append = c.append;
        // Requests pile up across rounds, so without this the count of one below would fail in the
        // second round.
        ui.pathRequests.clear();
        start();
        newGraphic(16, 8);
        release(3, 0);                 // the pointer over the canvas: a last tool position
        e().command(cmd::ExportData);  // cancelled
        ASSERT_EQ(ui.pathRequests.size(), 1u);
        const auto& asked = ui.pathRequests[0];
        EXPECT_EQ(asked.message, "Choose a file name to save");
        EXPECT_EQ(asked.directory, ".");
        EXPECT_EQ(asked.fileName, "NEW01");
        EXPECT_EQ(asked.filter, c.filter);
        // Appending keeps the old contents, so there is no overwrite to confirm.
        EXPECT_EQ(asked.confirmOverwrite, c.append == 0);
        // The release above left a tool position; the command clears it even though the dialog was
        // cancelled.
        EXPECT_EQ(st().lastToolX, -1);
        EXPECT_EQ(st().settings.directories.ExportDataPath, ".");
    }
}

TEST_F(ExportCommand, WritesEveryFrameWithTheEditorsOptions) {
    settings.output.custom.AttrMask = 1;
    settings.output.custom.AttrMaskInk = 1;
    settings.output.custom.AttrMaskBright = 1;
    settings.output.custom.Priorities = {1, 0, 2, 3, 4};
    settings.output.custom.Interleave = 1;
    settings.output.custom.Z88dksize = 1;
    start();
    newGraphic(16, 8);
    e().command(cmd::InsertNextFrame);
    ASSERT_EQ(st().currentDocument->frameCount, 2);
    // Give every frame a mask, as a masked graphic has.
    for (Layer* f = st().currentDocument->firstFrame.get(); f; f = f->next.get()) {
        // A mask that already exists is kept; only frames lacking one get a new layer.
        if (!f->mask) f->mask = makeLayer(16, 8);
        f->mask->setPixel(0, 0, 1);
        f->setPixel(9, 1, 1);
    }
    // Masks are exported only while the document counts two layers, so attaching them is not
    // enough.
    st().currentDocument->layerCount = 2;
    // Start from an unmodified state, so the later check shows that exporting does not mark the
    // document as changed.
    st().currentDocument->modified = 0;
    const std::string pathBefore = st().currentDocument->path;

    exportTo("sprite.bin");
    // The expected options are spelled out again instead of copied from the settings, so an option
    // lost on its way to the writer shows up as a difference.
    OutputOptions o;
    o.AttrMask = 1;
    o.AttrMaskInk = 1;
    o.AttrMaskBright = 1;  // 7 + 64: attribute mask 71
    o.Priorities = {1, 0, 2, 3, 4};
    o.Interleave = 1;
    o.Z88dksize = 1;
    const auto want = binaryBytes(customPlanOf(*st().currentDocument, o));
    // Two leading bytes go with Z88dksize; then 2 cells x 2 frames x 2 planes, each with 8 pixel
    // lines and one attribute: 2 + 72 = 74. The mask plane has attributes only because AttrMask is
    // on.
    EXPECT_EQ(want.size(), 2u + 2 * 2 * 2 * 9);
    const std::string got = readText(scratch.path("sprite.bin"));
    EXPECT_EQ(got, std::string(want.begin(), want.end()));
    EXPECT_EQ(st().settings.directories.ExportDataPath, scratch.dir + "/");
    EXPECT_EQ(st().currentDocument->modified, 0);
    EXPECT_EQ(st().currentDocument->path, pathBefore);
    EXPECT_TRUE(ui.messages.empty());

    // The same command and options now give C source, chosen by the file name's ending.
    exportTo("sprite.c");
    EXPECT_EQ(readText(scratch.path("sprite.c")), cSource(customPlanOf(*st().currentDocument, o)));
}

TEST_F(ExportCommand, RemembersTheDirectoryOnlyWhenAsked) {
    settings.directories.RememberExportDataPath = false;
    start();
    newGraphic(8, 8);
    exportTo("a.asm");
    EXPECT_EQ(st().settings.directories.ExportDataPath, ".");
    // Proves the export really ran, so the unchanged directory above is not just the result of a
    // cancelled dialog.
    EXPECT_TRUE(std::filesystem::exists(scratch.path("a.asm")));
}

TEST_F(ExportCommand, AppendTwiceDoublesTheFile) {
    settings.output.custom.Append = 1;
    start();
    newGraphic(16, 16);
    exportTo("twice.bin");
    exportTo("twice.bin");
    // 16x16 is 4 cells of 9 bytes, 36 per export, so two exports give 72.
    EXPECT_EQ(readText(scratch.path("twice.bin")).size(), 72u);
    EXPECT_FALSE(ui.pathRequests.back().confirmOverwrite);
}

TEST_F(ExportCommand, FailureIsShownAsAWarningBeginningWithThePath) {
    newGraphic(8, 8);
    const std::string path = scratch.path("missing/out.asm");
    ui.pathAnswers.push_back(path);
    e().command(cmd::ExportData);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Warning!");
    // With a start position of 0, rfind can match only at the very beginning; a path later in the
    // text gives npos.
    EXPECT_EQ(ui.messages[0].text.rfind(path, 0), 0u) << ui.messages[0].text;
}

TEST_F(ExportCommand, OutputOptionsShowsAndStoresTheChoices) {
    settings.output.custom.Interleave = 4;
    // Not the default order, so a dialog filled with defaults would be noticed.
    settings.output.custom.Priorities = {4, 0, 1, 2, 3};
    start();
    e().command(cmd::OutputOptions);  // cancelled
    ASSERT_EQ(ui.outputShown.size(), 1u);
    EXPECT_EQ(ui.outputShown[0].Interleave, 4);
    EXPECT_EQ(ui.outputShown[0].Priorities, (std::array<int, 5>{4, 0, 1, 2, 3}));
    EXPECT_EQ(st().settings.output.custom.Interleave, 4);

    OutputOptions chosen;
    chosen.SaveAttrOption = 3;
    chosen.Priorities = {2, 1, 0, 4, 3};
    chosen.Interleave = 5;
    chosen.MaskFirst = chosen.AttrMask = chosen.AttrMaskFlash = 1;
    chosen.ZigZag = chosen.Z88dksize = chosen.NoLabel = chosen.Append = 1;
    ui.outputAnswers.push_back(chosen);
    e().command(cmd::OutputOptions);
    EXPECT_EQ(st().settings.output.custom.SaveAttrOption, 3);
    EXPECT_EQ(st().settings.output.custom.Priorities, chosen.Priorities);
    EXPECT_EQ(st().settings.output.custom.Interleave, 5);
    // Seven flags of 0 or 1 add up to 7 only if each one was stored.
    EXPECT_EQ(st().settings.output.custom.MaskFirst + st().settings.output.custom.AttrMask +
                  st().settings.output.custom.AttrMaskFlash + st().settings.output.custom.ZigZag +
                  st().settings.output.custom.Z88dksize + st().settings.output.custom.NoLabel +
                  st().settings.output.custom.Append,
              7);
    // The flags left unchosen must stay 0, which catches a value stored in the wrong field.
    EXPECT_EQ(st().settings.output.custom.AttrMaskInk + st().settings.output.custom.AttrMaskPaper +
                  st().settings.output.custom.AttrMaskBright,
              0);
}

}  // namespace
