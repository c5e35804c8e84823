// Preview animation and Export Animation through the editor, with an
// in-memory codec.
#include <gtest/gtest.h>

#include <functional>

#include "anim/FrameRender.h"
#include "support/EditorFixture.h"
#include "support/MemoryCodec.h"
#include "support/ScratchDir.h"

namespace {

// Exports run through the editor's commands, with the file path answered by the fake user
// interface and the result kept in the in-memory codec, so tests can read pixels, delay and key
// without decoding a file.
class AnimationCommands : public EditorWithPictures {
protected:
    // A 16 x 8 graphic of three frames, pixel (n, 0) set in frame n; with a
    // mask letting the ground through at the right half when masked.
    void threeFrames(bool masked) {
        newGraphic(16, 8);
        e().command(cmd::InsertNextFrame);
        e().command(cmd::InsertNextFrame);
        if (masked) e().command(cmd::UseMask);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(st().frameCount, 3);
        ASSERT_EQ(document().layerCount, masked ? 2 : 1);
        // A different column for each frame lets a single pixel of an exported picture identify
        // the frame it came from.
        for (int n = 1; n <= 3; ++n) {
            Layer* frame = document().frame(n);
            frame->setPixel(n, 0, 1);
            if (masked)
                for (int y = 0; y < 8; ++y)
                    for (int x = 8; x < 16; ++x) frame->mask->setPixel(x, y, 1);
        }
    }
    void exportTo(const std::string& path) {
        // The answer has to be queued before the command, which asks for the path while it runs.
        ui.pathAnswers.push_back(path);
        e().command(cmd::ExportAnimation);
    }
};

// With no preview settings made, export falls back to 8 ticks a frame, which at 20 ms a tick is
// the 160 ms expected below.
TEST_F(AnimationCommands, GifWithoutPreviewLoopsAtEightTicksAtScaleOne) {
    threeFrames(false);
    const std::string path = dir.path("run.gif");
    exportTo(path);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    ASSERT_EQ(ui.pathRequests.size(), 1u);
    EXPECT_EQ(ui.pathRequests[0].filter, "Animated GIF (*.gif)|*.gif|Sprite sheet (*.png)|*.png");
    EXPECT_TRUE(ui.pathRequests[0].confirmOverwrite);
    // A successful export remembers the folder of the chosen path, with a trailing slash.
    EXPECT_EQ(st().settings.directories.ExportImagePath, dir.dir + "/");

    ASSERT_EQ(codec.animations.count(path), 1u);
    const MemoryCodec::Animation& gif = codec.animations.at(path);
    EXPECT_EQ(gif.delayMs, 160);
    EXPECT_FALSE(gif.key);
    ASSERT_EQ(gif.pictures.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const Pixmap& picture = gif.pictures[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(picture.width(), 16);
        ASSERT_EQ(picture.height(), 8);
        EXPECT_EQ(picture.get(n, 0), paletteColour(0, false)) << n;  // the frame's own pixel
        // The columns that belong to the other frames must show paper, which proves that frames
        // are not drawn over one another.
        for (int other = 1; other <= 3; ++other)
            if (other != n) {
                EXPECT_EQ(picture.get(other, 0), paletteColour(7, false)) << n;
            }
    }
}

// Playback settings are ticks per frame, zoom, order and view. 5 ticks give 100 ms, zoom 2 makes
// the 16-pixel frame 32 wide, and ping-pong over three frames gives four pictures.
TEST_F(AnimationCommands, FollowsThePreviewsSpeedZoomOrderAndGround) {
    threeFrames(true);
    e().setPlaybackSettings(PlaybackSettings{5, 2, PlayOrder::PingPong, MaskView::OverGround});
    const std::string gifPath = dir.path("bounce.gif");
    exportTo(gifPath);
    ASSERT_EQ(codec.animations.count(gifPath), 1u);
    const MemoryCodec::Animation& gif = codec.animations.at(gifPath);
    EXPECT_EQ(gif.delayMs, 100);
    EXPECT_EQ(gif.key, kTransparentKey);
    ASSERT_EQ(gif.pictures.size(), 4u);  // 1 2 3 2
    EXPECT_EQ(gif.pictures[3].width(), 32);
    // Picture 4 is frame 2 again, so its pixel (2, 0) lands at x = 4. Graphic x = 12 lies in the
    // half where the mask lets the ground through, so it must hold the key colour.
    EXPECT_EQ(gif.pictures[3].get(2 * 2, 0), paletteColour(0, false));
    EXPECT_EQ(gif.pictures[3].get(2 * 12, 0), kTransparentKey);

    // The same preview showing the graphic alone: nothing transparent.
    PlaybackSettings alone = *e().playbackSettings();
    alone.view = MaskView::Graphic;
    e().setPlaybackSettings(alone);
    const std::string plainPath = dir.path("plain.gif");
    exportTo(plainPath);
    ASSERT_EQ(codec.animations.count(plainPath), 1u);
    EXPECT_FALSE(codec.animations.at(plainPath).key);
    // x = 24 is graphic column 12 again, transparent in the first export. In the graphic view the
    // mask is ignored and its paper shows.
    EXPECT_EQ(codec.animations.at(plainPath).pictures[0].get(24, 0), paletteColour(7, false));
}

// The sheet takes its scale and view from the preview but not the play order: ping-pong still
// gives three frames, 3 x 16 x 3 = 144 wide, not a fourth for the way back. Only the view over the
// ground brings a transparent key.
TEST_F(AnimationCommands, PngIsASheetOfEveryFrameSideBySide) {
    struct Case {
        PlaybackSettings playback;
        int width, height;
        bool keyed;
    } cases[] = {
        {PlaybackSettings{}, 48, 8, false},
        {PlaybackSettings{8, 3, PlayOrder::PingPong, MaskView::OverGround}, 144, 24, true},
        {PlaybackSettings{8, 2, PlayOrder::Loop, MaskView::Mask}, 96, 16, false},
    };
    threeFrames(true);
    int number = 0;
    for (const Case& c : cases) {
        // The upper-case extension checks that the format is chosen without regard to case. A new
        // number for each case keeps the codec's earlier results from being mistaken for this one.
        const std::string path = dir.path("sheet" + std::to_string(++number) + ".PNG");
        SCOPED_TRACE(path);
        e().setPlaybackSettings(c.playback);
        exportTo(path);
        ASSERT_EQ(codec.saved.count(path), 1u);
        const Pixmap& sheet = codec.saved.at(path);
        EXPECT_EQ(sheet.width(), c.width);
        EXPECT_EQ(sheet.height(), c.height);
        EXPECT_EQ(codec.keys.count(path), c.keyed ? 1u : 0u);
        EXPECT_TRUE(codec.animations.empty());
        // Frame 3's own pixel, in the third place.
        const int scale = c.height / 8;
        // Two frames of 16 pixels come first, then column 3 of the third, all scaled: at scale 3
        // that is x = 96 + 9 = 105.
        EXPECT_EQ(sheet.get(2 * 16 * scale + 3 * scale, 0), paletteColour(0, false));
    }
}

TEST_F(AnimationCommands, NothingWithoutAGraphicOrAnswerAndFailuresAreReported) {
    // Without a graphic the command stops before it even asks for a path.
    e().command(cmd::ExportAnimation);
    EXPECT_TRUE(ui.pathRequests.empty());

    threeFrames(false);
    e().command(cmd::ExportAnimation);  // cancelled
    EXPECT_TRUE(ui.messages.empty());
    // A cancelled export must leave the remembered folder as it was.
    EXPECT_EQ(st().settings.directories.ExportImagePath, ".");

    codec.failSaves = true;
    for (const char* name : {"a.gif", "b.png"}) {
        const std::string path = dir.path(name);
        // Cleared each time, so that exactly one message per failed export can be required.
        ui.messages.clear();
        exportTo(path);
        ASSERT_EQ(ui.messages.size(), 1u) << name;
        EXPECT_EQ(ui.messages[0].text, "Saving " + path + " failed!");
        EXPECT_EQ(ui.messages[0].caption, "Warning!");
    }

    // The qualified name reaches the fixture's codec pointer, not the in-memory codec object that
    // the other tests read. It is set before start() so that the new editor runs without one, and
    // the failure must read the same as a failed save.
    EditorFixture::codec = nullptr;  // no codec at all
    start();
    threeFrames(false);
    ui.messages.clear();
    exportTo(dir.path("c.gif"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Saving " + dir.path("c.gif") + " failed!");
}

TEST_F(AnimationCommands, PreviewOpensOnAGraphicAndHearsOfEveryChange) {
    // With nothing to animate the preview is not opened.
    e().command(cmd::PreviewAnimation);
    EXPECT_EQ(ui.previewOpens, 0);
    EXPECT_EQ(e().animatedDocument(), nullptr);

    threeFrames(false);
    e().command(cmd::PreviewAnimation);
    EXPECT_EQ(ui.previewOpens, 1);
    EXPECT_EQ(e().animatedDocument(), st().currentDocument);

    // Whatever changes what it plays tells it: a drawn pixel, another frame,
    // another graphic, closing the last one.
    struct Step {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"draw", [&] { leftDown(5, 5); }},
        {"insert", [&] { e().command(cmd::InsertNextFrame); }},
        {"remove", [&] { e().command(cmd::RemoveFrame); }},
        {"undo",
         [&] {
             // Draws first so that there is an edit to undo.
             leftDown(6, 6);
             e().command(cmd::Undo);
         }},
        {"new graphic", [&] { newGraphic(8, 8); }},
        {"select graphic", [&] { e().command(cmd::GraphicFirst); }},
    };
    for (const Step& step : steps) {
        const int before = ui.animationChanges;
        step.run();
        // Only an increase is required, since one step may report more than one change.
        EXPECT_GT(ui.animationChanges, before) << step.what;
        EXPECT_EQ(e().animatedDocument(), st().currentDocument) << step.what;
    }
    // Two graphics are open by now, so two answers are queued for the two closes. After the last
    // one there is no document left to animate.
    ui.confirmAnswers = {true, true};
    e().command(cmd::Close);
    e().command(cmd::Close);
    ASSERT_EQ(st().documentCount, 0);
    EXPECT_EQ(e().animatedDocument(), nullptr);
}

}  // namespace
