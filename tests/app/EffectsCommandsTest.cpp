// The nine effect commands and the effects options through the editor: the
// region they act on, the undo step, the planes they change and the redraw.
#include <vector>

#include "support/EditorFixture.h"

namespace {

// Each test starts on a 32 x 16 graphic, which is 4 x 2 attribute cells of 8 x 8 pixels. Being
// wider than high, it lets the rotation test tell the turned square from the rest.
class Effects : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        newGraphic(32, 16);
    }
    // Looks the layer up on every call, so it follows a change of the current layer.
    Layer& plane() { return *st().currentLayer; }
    std::vector<uint8_t> cells() { return plane().cells; }
    // Closes a zone with the Zone tool from (x0, y0) to (x1, y1) inclusive.
    void closeZone(int x0, int y0, int x1, int y1) {
        // The corners given are inclusive, but the selection stores exclusive ends: clicking x = 4
        // and x = 11 gives x0 = 4 and x1 = 12. This leaves the editor in cursor mode 1.
        cursorMode(1);
        rightDown(x0, y0);
        rightDown(x1, y1);
        ASSERT_EQ(st().selectionState, ZoneState::Closed);
    }
};

constexpr int kEffects[] = {cmd::Invert,   cmd::FlipX,           cmd::FlipY,
                            cmd::MoveLeft, cmd::MoveRight,       cmd::MoveUp,
                            cmd::MoveDown, cmd::RotateClockwise, cmd::RotateAnticlockwise};

// Uses a plain TEST with its own editor because the fixture's SetUp opens a graphic. The commands
// still return true: they are known, there is just nothing to act on.
TEST(EffectsWithoutGraphic, DoNothing) {
    FakeUi ui;
    Editor editor(ui, Settings{});
    for (int id : kEffects) EXPECT_TRUE(editor.command(id));
    EXPECT_EQ(editor.state().currentDocument, nullptr);
    EXPECT_EQ(editor.state().selectionState, ZoneState::None);
    EXPECT_EQ(editor.state().selection.x1, 0);
}

TEST_F(Effects, EachIsOneUndoStepAndMarksTheGraphicModified) {
    // Pixel (1, 2) lies on no axis of symmetry, so every flip, move and rotation takes it
    // somewhere else and the cells must differ from before.
    plane().setPixel(1, 2, 1);
    plane().cellAttribute(0, 0) = 0x0A;  // paper 1, ink 2
    const std::vector<uint8_t> before = cells();
    for (int id : kEffects) {
        // Cleared for each effect, so that the flag seen afterwards was set by this command and
        // not by an earlier one.
        st().currentDocument->modified = 0;
        const int undoBefore = st().currentDocument->history.undoCount();
        e().command(id);
        EXPECT_EQ(st().currentDocument->modified, 1) << id;
        EXPECT_EQ(st().currentDocument->history.undoCount(), undoBefore + 1) << id;
        EXPECT_NE(cells(), before) << id;
        e().command(cmd::Undo);
        EXPECT_EQ(cells(), before) << id;
    }
}

TEST_F(Effects, AMoveTooShortChangesAndRecordsNothing) {
    closeZone(0, 3, 31, 3);  // one row high
    // Both planes, shifting by single pixels. A zone one row high leaves no row to move into, so
    // the set pixel is expected to stay where it is.
    effectsOptions(0, true, false);
    plane().setPixel(4, 3, 1);
    const std::vector<uint8_t> before = cells();
    st().currentDocument->modified = 0;
    e().command(cmd::MoveDown);
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(st().currentDocument->history.undoCount(), 0);
    EXPECT_EQ(st().currentDocument->modified, 0);
}

TEST_F(Effects, AClosedZoneLimitsTheEffectAndStaysClosed) {
    // Pixels 4 to 11 cover the right half of cell 0 and the left half of cell 1. Attributes exist
    // only per cell, so both cells change whole: 56 (paper 7, ink 0) becomes 7 (paper 0, ink 7).
    closeZone(4, 0, 11, 7);
    e().command(cmd::Invert);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(plane().pixel(x, y), x >= 4 && x < 12 && y < 8 ? 1 : 0) << x << "," << y;
    // Every cell the zone touches has ink and paper exchanged, no other.
    EXPECT_EQ(plane().cellAttribute(0, 0), 7);
    EXPECT_EQ(plane().cellAttribute(1, 0), 7);
    EXPECT_EQ(plane().cellAttribute(2, 0), 56);
    EXPECT_EQ(plane().cellAttribute(0, 1), 56);
    EXPECT_EQ(st().selectionState, ZoneState::Closed);
    EXPECT_EQ(st().selection.x0, 4);
    EXPECT_EQ(st().selection.x1, 12);
    // The ends are exclusive here too: cells 0 and 1 of row 0 give x1 = 2 and y1 = 1.
    EXPECT_EQ(lastInvalidatedCells().x1, 2);
    EXPECT_EQ(lastInvalidatedCells().y1, 1);
}

TEST_F(Effects, WithoutAClosedZoneTheWholeFrameIsTheRegion) {
    cursorMode(1);
    rightDown(5, 5);  // a zone with only its first corner
    ASSERT_EQ(st().selectionState, ZoneState::FirstCorner);
    plane().setPixel(0, 0, 1);
    e().command(cmd::FlipX);
    // The half-made zone is dropped, yet the selection rectangle is left holding the whole frame.
    // Code that needs a real zone has to look at selectionState, not at the rectangle.
    EXPECT_EQ(st().selectionState, ZoneState::None);
    EXPECT_EQ(st().selection.x0, 0);
    EXPECT_EQ(st().selection.y0, 0);
    EXPECT_EQ(st().selection.x1, 32);
    EXPECT_EQ(st().selection.y1, 16);
    EXPECT_EQ(plane().pixel(31, 0), 1);
    EXPECT_EQ(plane().pixel(0, 0), 0);
}

TEST_F(Effects, RotationTurnsTheLeftSquareOfAWideGraphic) {
    // The turned square has the graphic's height as its side, 16 x 16. Clockwise, (x, y) goes to
    // (15 - y, x), so (0, 0) lands on (15, 0), while x = 20 lies beyond the square.
    plane().setPixel(0, 0, 1);
    plane().setPixel(20, 3, 1);
    // Forgets the repaints made so far, so that only the rotation's own cells count in the check
    // below.
    ui.invalidated.clear();
    e().command(cmd::RotateClockwise);
    EXPECT_EQ(plane().pixel(15, 0), 1);
    EXPECT_EQ(plane().pixel(0, 0), 0);
    EXPECT_EQ(plane().pixel(20, 3), 1);  // outside the turned square
    EXPECT_EQ(st().graphicWidth, 32);
    // Only the cells that changed are drawn again.
    EXPECT_EQ(invalidatedCells(), (Rect{0, 0, 2, 1}));
}

TEST_F(Effects, TheCanvasShowsTheResult) {
    // Zoom x8: graphic pixel (x, y) is the block at (8x, 8y).
    plane().setPixel(0, 1, 1);
    // The flip takes (0, 1) to (31, 1). The + 4 below samples the middle of each 8 x 8 block,
    // clear of its edges.
    e().command(cmd::FlipX);
    EXPECT_EQ(ui.surface.screen.get(31 * 8 + 4, 1 * 8 + 4), (Rgb{0, 0, 0}));
    EXPECT_EQ(ui.surface.screen.get(0 * 8 + 4, 1 * 8 + 4), (Rgb{200, 196, 200}));
}

TEST_F(Effects, WithTheMaskViewedOnlyMaskPixelsChange) {
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    ASSERT_TRUE(st().maskInUseAndViewed());
    // The reference is held across all the effects, so it relies on them changing the mask in
    // place and not putting a new layer there.
    Layer& mask = *plane().mask;
    plane().setPixel(7, 7, 1);
    plane().cellAttribute(0, 0) = 0x0A;
    const std::vector<uint8_t> graphic = cells();
    effectsOptions(2, false, false);  // attributes only: the mask view overrides it
    for (int id : kEffects) {
        // One mask pixel set, so that every effect visibly moves or changes it.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) mask.setPixel(x, y, x == 2 && y == 2);
        // Taken after the mask is reset for this effect. Nothing is undone in this loop, so
        // without that reset each effect would start from the previous one's result.
        const std::vector<uint8_t> maskBefore = mask.cells;
        e().command(id);
        EXPECT_EQ(cells(), graphic) << id;
        EXPECT_NE(mask.cells, maskBefore) << id;
    }
}

TEST_F(Effects, OptionsCancelChangesNothing) {
    effectsOptions(2, true, false);
    e().command(cmd::EffectsOptions);  // no answer queued: Cancel
    // The helper above opened the dialog once and the cancelled command opened it again, so index
    // 1 is the cancelled one, shown with the current settings.
    ASSERT_EQ(ui.effectsShown.size(), 2u);
    EXPECT_EQ(ui.effectsShown[1].Eff_pixattr, 2);
    EXPECT_TRUE(ui.effectsShown[1].Eff_arr_shift);
    EXPECT_FALSE(ui.effectsShown[1].Eff_arr_char);
    EXPECT_EQ(st().settings.effects.Eff_pixattr, 2);
    EXPECT_TRUE(st().settings.effects.Eff_arr_shift);
    EXPECT_FALSE(st().settings.effects.Eff_arr_char);
}

TEST_F(Effects, OptionsConfirmedSetTheSettingsAndThePlanes) {
    // Eff_pixattr 1 means pixels only, 2 attributes only and 0 both. Each of the two flags is true
    // in a different row, so exchanging them by mistake would fail the test.
    struct Case {
        int pixattr;
        int pixels, attributes;
    } cases[] = {{1, 1, 0}, {2, 0, 1}, {0, 1, 1}};
    for (const Case& c : cases) {
        ui.effectsAnswers.push_back(EffectsOptions{c.pixattr, c.pixattr == 1, c.pixattr == 2});
        e().command(cmd::EffectsOptions);
        EXPECT_EQ(st().settings.effects.Eff_pixattr, c.pixattr);
        EXPECT_EQ(st().settings.effects.pixelsAffected(), c.pixels);
        EXPECT_EQ(st().settings.effects.attributesAffected(), c.attributes);
        EXPECT_EQ(st().settings.effects.Eff_arr_shift, c.pixattr == 1);
        EXPECT_EQ(st().settings.effects.Eff_arr_char, c.pixattr == 2);
    }
}

TEST_F(Effects, ConfirmingPixelsMakesInvertChangeOnlyPixels) {
    ui.effectsAnswers.push_back(EffectsOptions{1, false, false});
    e().command(cmd::EffectsOptions);
    // Cell (1, 1) covers pixels 8 to 15 both ways, so it contains the pixel (9, 9) checked below.
    plane().cellAttribute(1, 1) = 0x0A;
    e().command(cmd::Invert);
    EXPECT_EQ(plane().pixel(9, 9), 1);
    EXPECT_EQ(plane().cellAttribute(1, 1), 0x0A);
    EXPECT_EQ(plane().cellAttribute(0, 0), 56);

    ui.effectsAnswers.push_back(EffectsOptions{2, false, false});
    e().command(cmd::EffectsOptions);
    e().command(cmd::Invert);
    EXPECT_EQ(plane().pixel(9, 9), 1);  // attributes only this time
    // 0x0A is paper 1, ink 2; exchanged it is paper 2, ink 1, which is (2 << 3) | 1 = 0x11.
    EXPECT_EQ(plane().cellAttribute(1, 1), 0x11);
}

TEST_F(Effects, CharacterMovesFollowTheOptions) {
    plane().setPixel(3, 3, 1);
    plane().cellAttribute(0, 0) = 0x0A;
    ui.effectsAnswers.push_back(EffectsOptions{0, true, true});  // shift by characters
    e().command(cmd::EffectsOptions);
    e().command(cmd::MoveRight);
    // A character step is 8 pixels: 3 + 8 = 11. The attribute moves one cell with it, and the
    // vacated cell gets the blank value 56.
    EXPECT_EQ(plane().pixel(11, 3), 1);
    EXPECT_EQ(plane().pixel(3, 3), 0);
    EXPECT_EQ(plane().cellAttribute(1, 0), 0x0A);
    EXPECT_EQ(plane().cellAttribute(0, 0), 56);
}

}  // namespace
