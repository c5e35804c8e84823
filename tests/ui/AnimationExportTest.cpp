// Animations and sprite sheets encoded by tilmora-image, read back with the
// toolkit's own decoders: the GIF's frame count, order and delays, and the
// sheet's transparency.
#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <vector>

#include "UiTestSupport.h"
#include "anim/AnimationFiles.h"
#include "anim/SpriteSheet.h"
#include "anim/ui/AnimationPreviewWindow.h"
#include "app/CommandIds.h"
#include "canvas/Palette.h"
#include "files/ProcessImageCodec.h"
#include "support/Documents.h"
#include "support/ScratchDir.h"

namespace {

wxColour colourOf(Rgb c) { return wxColour(c.r, c.g, c.b); }

TEST(AnimationExport, GifHoldsEveryStepWithItsDelay) {
    const ProcessImageCodec codec(imageHelperPath());
    const auto doc = threeColouredFrames();
    struct Case {
        PlayOrder order;
        int ticks, zoom;
        std::vector<int> frames;  // the frame (from 1) of each GIF image
    } cases[] = {
        {PlayOrder::Loop, 5, 1, {1, 2, 3}},
        {PlayOrder::PingPong, 3, 2, {1, 2, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const auto steps = renderAnimationSteps(*doc, c.ticks, c.zoom, c.order, MaskView::Graphic);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(codec.encodeAnimation(steps, frameMilliseconds(c.ticks), std::nullopt, bytes));
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxGIFDecoder decoder;
        ASSERT_EQ(decoder.LoadGIF(in), wxGIF_OK);
        ASSERT_EQ(decoder.GetFrameCount(), c.frames.size());
        for (unsigned i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(decoder.GetDelay(i), c.ticks * 20) << i;
            wxImage image;
            ASSERT_TRUE(decoder.ConvertToImage(i, &image));
            EXPECT_EQ(image.GetWidth(), 8 * c.zoom);
            const Rgb ink = paletteColour(c.frames[i], false);
            EXPECT_EQ(wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)),
                      colourOf(ink))
                << i;
        }
    }
}

TEST(AnimationExport, SheetWithTheMaskAsTransparency) {
    const ProcessImageCodec codec(imageHelperPath());
    ScratchDir dir;
    const auto doc = threeColouredFrames();
    const Pixmap sheet = renderSheet(*doc, 2, 1, kTransparentKey);
    ASSERT_TRUE(codec.saveKeyed(dir.path("sheet.png"), sheet, kTransparentKey));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(dir.path("sheet.png"), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(image.GetWidth(), 16);
    ASSERT_EQ(image.GetHeight(), 16);
    auto transparent = [&](int x, int y) {
        if (image.HasAlpha()) return image.GetAlpha(x, y) == 0;
        return image.HasMask() && image.IsTransparent(x, y);
    };
    EXPECT_TRUE(transparent(0, 7));    // frame 1's bottom row
    EXPECT_TRUE(transparent(15, 7));   // frame 2's
    EXPECT_TRUE(transparent(12, 12));  // no fourth frame
    EXPECT_FALSE(transparent(0, 0));
    EXPECT_FALSE(transparent(3, 3));  // paper inside the sprite stays
    EXPECT_FALSE(transparent(0, 8));  // frame 3's top row
}

wxColour pixelOf(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Transparent pictures are cleared before the next, or earlier frames would
// show through them; flashing cells blink in the written file, in both phases.
TEST(AnimationExport, TransparentFramesClearedAndFlashingCellsBlink) {
    const ProcessImageCodec codec(imageHelperPath());
    ScratchDir dir;
    struct Case {
        const char* what;
        int frames, ticks;
        bool transparent, flash;
        std::vector<int> delaysMs;
        std::vector<bool> swapped;  // frame 1's flashing ink shown as paper
    } cases[] = {
        {"three frames with their mask", 3, 8, true, false, {160, 160, 160}, {false, false, false}},
        {"one flashing frame", 1, 8, false, true, {320, 320}, {false, true}},
        {"one flashing frame with its mask", 1, 8, true, true, {320, 320}, {false, true}},
        {"two flashing frames of 12 ticks", 2, 12, false, true,
         {240, 80, 160, 160, 80, 240, 240, 80, 160, 160, 80, 240},
         {false, false, true, true, false, false, true, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = threeColouredFrames();
        while (doc->frameCount > c.frames) doc->unlinkFrame(doc->frameCount);
        if (c.flash)
            for (int n = 1; n <= c.frames; ++n) doc->frame(n)->cellAttribute(0, 0) |= 0x80;
        AnimationOutput output;
        output.ticksPerFrame = c.ticks;
        output.transparent = c.transparent;
        const std::string path = dir.path("anim.gif");
        ASSERT_TRUE(writeAnimationGif(&codec, path, *doc, output));
        wxFileInputStream in(path);
        ASSERT_TRUE(in.IsOk());
        wxGIFDecoder decoder;
        ASSERT_EQ(decoder.LoadGIF(in), wxGIF_OK);
        ASSERT_EQ(decoder.GetFrameCount(), c.delaysMs.size());
        for (unsigned i = 0; i < c.delaysMs.size(); ++i) {
            EXPECT_EQ(decoder.GetDelay(i), c.delaysMs[i]) << i;
            EXPECT_EQ(decoder.GetDisposalMethod(i),
                      c.transparent ? wxANIM_TOBACKGROUND : wxANIM_UNSPECIFIED)
                << i;
            wxImage image;
            ASSERT_TRUE(decoder.ConvertToImage(i, &image));
            const Rgb paper = paletteColour(7, false);
            if (c.frames == 1) {
                EXPECT_EQ(pixelOf(image, 0, 0),
                          colourOf(c.swapped[i] ? paper : paletteColour(1, false)))
                    << i;
                EXPECT_EQ(pixelOf(image, 0, 1),
                          colourOf(c.swapped[i] ? paletteColour(1, false) : paper))
                    << i;
            } else {
                EXPECT_EQ(pixelOf(image, 0, 0) == colourOf(paper), c.swapped[i]) << i;
            }
            if (c.transparent) {
                EXPECT_TRUE(image.HasMask());
                EXPECT_TRUE(image.IsTransparent(0, 7)) << i;
            }
        }
    }
}

// Export Animation from the window: at the preview's speed and zoom, which
// stay after it closes; a PNG name asks for the sheet.
TEST(AnimationExport, FromTheWindowAtThePreviewsSpeedAndZoom) {
    using namespace uitest;
    ScratchDir folder;
    TestFrame frame({}, {std::string(TILMORA_FIXTURES) + "/files/ship.TLM"});
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().documentCount == 1; }));
    command(*frame, cmd::PreviewAnimation);
    ASSERT_TRUE(frame->animationPreview());
    frame->animationPreview()->setZoom(2);
    frame->animationPreview()->setTicksPerFrame(4);
    frame->animationPreview()->setView(MaskView::Graphic);
    {
        DialogScript dialogs;
        dialogs.file(folder.path("ship.gif"));
        command(*frame, cmd::ExportAnimation);
    }
    {
        wxFileInputStream in(folder.path("ship.gif"));
        ASSERT_TRUE(in.IsOk());
        wxGIFDecoder decoder;
        ASSERT_EQ(decoder.LoadGIF(in), wxGIF_OK);
        // The ship has flashing cells: its 8-tick loop runs four times, so
        // that the 32-tick flash cycle comes round with it.
        EXPECT_EQ(decoder.GetFrameCount(), 8u);
        EXPECT_EQ(decoder.GetDelay(0), 80);
        EXPECT_EQ(decoder.GetAnimationSize(), wxSize(32, 32));
    }

    frame->animationPreview()->Close();
    ASSERT_TRUE(pumpUntil([&] { return frame->animationPreview() == nullptr; }));
    {
        DialogScript dialogs;
        dialogs.file(folder.path("ship.png"));
        command(*frame, cmd::ExportAnimation);
    }
    wxImage sheet;
    wxLogNull quiet;
    ASSERT_TRUE(sheet.LoadFile(folder.path("ship.png"), wxBITMAP_TYPE_PNG));
    // The preview is closed; its settings stay: two frames side by side at x2.
    EXPECT_EQ(sheet.GetSize(), wxSize(64, 32));
}

}  // namespace
