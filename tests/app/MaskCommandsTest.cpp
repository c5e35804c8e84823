// Use mask, View mask and Auto mask through the editor.
#include <cstdlib>
#include <string>
#include <vector>

#include "support/EditorFixture.h"

namespace {

// These tests send commands to the editor and check the result in three places: the checked state
// of the menu commands, the mask plane's pixels, and the colours painted on the fake screen. Ink
// and mask pixels are often written straight into the planes, which adds no undo step, so undo
// counts reflect commands alone. Use mask owns the plane, View mask only changes how the canvas
// shows it, and Auto mask fills it from the ink. The helpers work on the current layer, so a
// graphic must be open before they are called.
class MaskCommands : public EditorFixture {
protected:
    Layer& plane() { return *st().currentLayer; }
    // Dereferences the layer's mask, so call it only once Use mask, Auto mask or a load has given
    // the layer one.
    Layer& mask() { return *st().currentLayer->mask; }

    // A new graphic drawn from rows of text ('#' set), with the mask on.
    void drawnGraphic(const std::vector<std::string>& rows) {
        // The width comes from the first row, so rows must not be empty and its strings should
        // share one length.
        newGraphic(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                plane().setPixel(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '#');
        e().command(cmd::UseMask);
    }
    std::vector<std::string> maskRows() {
        std::vector<std::string> rows;
        for (int y = 0; y < mask().height; ++y) {
            std::string row;
            for (int x = 0; x < mask().width; ++x) row += mask().pixel(x, y) ? 'm' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // Reads a colour from inside a graphic pixel's 8 x 8 block, clear of its edges: pixel (2, 2)
    // is read at canvas (19, 19). It holds only while the canvas is at x8.
    Rgb shown(int x, int y) { return ui.surface.screen.get(x * 8 + 3, y * 8 + 3); }
};

TEST_F(MaskCommands, UseMaskGivesEveryFrameAPlaneAndKeepsItWhenSwitchedOff) {
    newGraphic(16, 16);
    e().command(cmd::InsertNextFrame);
    e().command(cmd::InsertNextFrame);
    ASSERT_EQ(st().frameCount, 3);
    e().command(cmd::PreviousFrame);
    Layer* editing = st().currentLayer;

    e().command(cmd::UseMask);
    EXPECT_TRUE(e().commandState(cmd::UseMask).checked);
    EXPECT_EQ(st().useMask, 1);
    // layerCount counts the planes of a frame, not the frames: it is 2 here although there are
    // three frames, and drops to 1 when the mask is switched off.
    EXPECT_EQ(st().currentDocument->layerCount, 2);
    // Compares pointers: adding the masks must leave the layer being edited in place, not swap it
    // for a copy.
    EXPECT_EQ(st().currentLayer, editing);
    for (int n = 1; n <= 3; ++n) {
        Layer* frame = st().currentDocument->frame(n);
        ASSERT_TRUE(frame->mask) << n;
        EXPECT_EQ(frame->mask->width, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(frame->mask->pixel(x, y), 0);
    }
    // Every frame's mask view shows, at x1-x3 too: unmasked paper is white.
    const uint64_t revision = st().currentDocument->revision;
    e().command(cmd::ViewMask);
    for (int zoom : {0, 2, 5})
        for (int n = 1; n <= 3; ++n) {
            // n only counts the steps here; the frame on show is whichever one Next frame reaches.
            e().command(cmd::ZoomFirst + zoom);
            e().command(cmd::NextFrame);
            const int f = kZoomFactors[zoom];
            // Samples the top left corner of the last pixel's block, which is canvas (15, 15) at
            // x1, so a view that was painted only in part would be noticed.
            EXPECT_EQ(ui.surface.screen.get(15 * f, 15 * f), (Rgb{200, 196, 200})) << n;
        }
    e().command(cmd::ViewMask);
    e().command(cmd::ZoomFirst + 5);
    EXPECT_EQ(st().currentDocument->revision, revision);  // viewing changes nothing

    // A mark made on a frame other than the one first edited, to be looked for after the mask has
    // been switched off and on again.
    st().currentDocument->frame(3)->mask->setPixel(5, 6, 1);
    e().command(cmd::ViewMask);
    // The mask view is on at this point, and switching the mask off has to take the view down with
    // it.
    e().command(cmd::UseMask);
    EXPECT_FALSE(e().commandState(cmd::UseMask).checked);
    EXPECT_FALSE(e().commandState(cmd::ViewMask).checked);
    EXPECT_EQ(st().useMask, 0);
    EXPECT_EQ(st().viewMask, 0);
    EXPECT_EQ(st().currentDocument->layerCount, 1);
    // Switching off hides the plane but does not free it, which is how the mark at (5, 6) can come
    // back.
    ASSERT_TRUE(st().currentDocument->frame(3)->mask);

    e().command(cmd::UseMask);
    EXPECT_EQ(st().currentDocument->frame(3)->mask->pixel(5, 6), 1);
}

TEST_F(MaskCommands, ViewMaskNeedsTheMaskInUse) {
    e().command(cmd::ViewMask);  // no graphic
    EXPECT_FALSE(e().commandState(cmd::ViewMask).checked);
    EXPECT_FALSE(e().commandState(cmd::UseMask).checked);
    EXPECT_EQ(st().viewMask, 0);

    newGraphic(16, 16);
    e().command(cmd::ViewMask);
    EXPECT_FALSE(e().commandState(cmd::ViewMask).checked);
    EXPECT_EQ(st().viewMask, 0);

    e().command(cmd::UseMask);
    // Sets up the combinations checked below: (1, 1) is masked ink, (2, 2) masked paper and (3, 3)
    // unmasked paper.
    plane().setPixel(1, 1, 1);
    mask().setPixel(2, 2, 1);
    mask().setPixel(1, 1, 1);
    refreshPreviews();
    e().command(cmd::ViewMask);
    EXPECT_TRUE(e().commandState(cmd::ViewMask).checked);
    EXPECT_EQ(st().viewMask, 1);
    // The canvas shows the mask view: masked paper black, masked ink green.
    EXPECT_EQ(shown(2, 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(shown(1, 1), (Rgb{0, 196, 0}));
    EXPECT_EQ(shown(3, 3), (Rgb{200, 196, 200}));
    e().command(cmd::ViewMask);
    EXPECT_FALSE(e().commandState(cmd::ViewMask).checked);
    // Masked-off paper shows as transparency (the checker), not as paper.
    EXPECT_EQ(shown(2, 2), (Rgb{204, 204, 204}));
    // This pixel is masked as well, yet ink still shows black: with the mask view off, the mask
    // changes only how paper looks.
    EXPECT_EQ(shown(1, 1), (Rgb{0, 0, 0}));
}

// The fill spreads from unset border pixels to neighbours above, below, left and right, never
// diagonally. In the diagonal ring, a diagonal step from (2, 1) would reach the centre (3, 2),
// which must stay unmasked. Set pixels are never masked themselves.
TEST_F(MaskCommands, AutoMaskMarksTheBackgroundJoinedToTheBorder) {
    struct Case {
        const char* name;
        std::vector<std::string> graphic, mask;
    } cases[] = {
        {"empty frame", {"....", "....", "...."}, {"mmmm", "mmmm", "mmmm"}},
        {"ring",
         {"........", ".#####..", ".#...#..", ".#####..", "........"},
         {"mmmmmmmm", "m.....mm", "m.....mm", "m.....mm", "mmmmmmmm"}},
        {"diagonal ring",
         {"........", "...#....", "..#.#...", "...#....", "........"},
         {"mmmmmmmm", "mmm.mmmm", "mm...mmm", "mmm.mmmm", "mmmmmmmm"}},
        // Seeds on set pixels start nothing; the rest of the border seeds.
        {"touching the border",
         {"#..#....", "#..#....", "####....", "...#....", "...#...."},
         {".mm.mmmm", ".mm.mmmm", "....mmmm", "mmm.mmmm", "mmm.mmmm"}},
        // A pocket cut off from the rest still lies on the border.
        {"pocket in the corner", {".#....", ".#....", "##...."}, {"m.mmmm", "m.mmmm", "..mmmm"}},
        {"one pixel high", {"..#..#.."}, {"mm.mm.mm"}},
        {"one pixel wide", {".", "#", "."}, {"m", ".", "m"}},
    };
    for (const Case& c : cases) {
        drawnGraphic(c.graphic);
        e().command(cmd::AutoMask);
        EXPECT_EQ(maskRows(), c.mask) << c.name;
        EXPECT_EQ(st().viewMask, 0) << c.name;
        EXPECT_EQ(st().currentDocument->modified, 1) << c.name;
        e().command(cmd::Close);  // the confirmation is answered with OK
    }
}

TEST_F(MaskCommands, AutoMaskIsOneUndoStepAndKeepsTheView) {
    newGraphic(16, 16);
    // Draws the outline of a square from (2, 2) to (6, 6), so the paper from (3, 3) to (5, 5) is
    // closed off from the border.
    for (int i = 2; i <= 6; ++i) {
        plane().setPixel(i, 2, 1);
        plane().setPixel(i, 6, 1);
        plane().setPixel(2, i, 1);
        plane().setPixel(6, i, 1);
    }
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    // An old mark inside the ring: Auto mask has to clear it, since it replaces the mask rather
    // than adding to it, and Undo has to bring it back.
    mask().setPixel(4, 4, 1);
    e().command(cmd::AutoMask);
    EXPECT_EQ(st().viewMask, 1);
    EXPECT_EQ(mask().pixel(0, 0), 1);
    EXPECT_EQ(mask().pixel(4, 4), 0);  // inside the ring
    EXPECT_EQ(mask().pixel(2, 2), 0);  // on the ring
    EXPECT_EQ(st().currentDocument->history.undoCount(), 2);  // Use mask, Auto mask
    // The canvas shows the final mask: the ring as unmasked ink (yellow).
    EXPECT_EQ(shown(2, 2), (Rgb{200, 196, 0}));
    EXPECT_EQ(shown(0, 0), (Rgb{0, 0, 0}));

    e().command(cmd::Undo);
    EXPECT_EQ(mask().pixel(4, 4), 1);
    EXPECT_EQ(mask().pixel(0, 0), 0);
    EXPECT_EQ(st().currentDocument->history.undoCount(), 1);
}

TEST_F(MaskCommands, AutoMaskWithoutTheMaskTurnsItOnInOneStep) {
    e().command(cmd::AutoMask);  // no graphic
    newGraphic(8, 8);
    plane().setPixel(3, 3, 1);
    e().command(cmd::AutoMask);
    EXPECT_TRUE(st().useMask);
    EXPECT_TRUE(e().commandState(cmd::UseMask).checked);
    EXPECT_EQ(plane().mask->pixel(3, 3), 0);
    EXPECT_EQ(plane().mask->pixel(0, 0), 1);
    // Switching the mask on and filling it make a single step, where the test above counts two
    // because Use mask was given separately.
    EXPECT_EQ(st().currentDocument->history.undoCount(), 1);
    e().command(cmd::Undo);
    EXPECT_FALSE(st().useMask);
    // Undo takes the plane away altogether, unlike switching Use mask off, which keeps it.
    EXPECT_FALSE(plane().mask);
}

TEST_F(MaskCommands, AMaskedGraphicSurvivesSaveAndLoad) {
    char templ[] = "/tmp/tilmora-mask-XXXXXX";
    const std::string dir = mkdtemp(templ);
    drawnGraphic({"........", ".####...", ".#..#...", ".####...", "........"});
    e().command(cmd::AutoMask);
    // Copied as text because closing the graphic ends the layer that mask() refers to.
    const std::vector<std::string> before = maskRows();
    // Answers the path question of the Save that follows; the Load further down needs an answer of
    // its own.
    ui.pathAnswers.push_back(dir + "/masked.tlm");
    e().command(cmd::Save);
    e().command(cmd::Close);
    ui.pathAnswers.push_back(dir + "/masked.tlm");
    e().command(cmd::Load);
    ASSERT_EQ(st().documentCount, 1);
    EXPECT_EQ(st().useMask, 1);
    EXPECT_TRUE(e().commandState(cmd::UseMask).checked);
    ASSERT_TRUE(plane().mask);
    EXPECT_EQ(maskRows(), before);
    // The ink is checked as well as the mask, so a file that mixed up the two planes would not
    // pass.
    EXPECT_EQ(plane().pixel(1, 1), 1);
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
