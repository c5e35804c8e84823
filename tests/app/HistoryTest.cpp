// Undo and redo: four steps deep, redo emptied by every edit, history cleared
// by every change of frame or graphic.
#include "support/EditorFixture.h"

namespace {

class History : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        newGraphic(16, 16);
    }
    // One edit: sets pixel (n, 0).
    void edit(int n) {
        leftDown(n, 0);
        release(n, 0);
    }
    int setPixels() {
        int count = 0;
        for (int x = 0; x < 16; ++x) count += st().currentLayer->pixel(x, 0);
        return count;
    }
    int undoCount() { return st().history.undoCount(); }
    int redoCount() { return st().history.redoCount(); }
};

TEST_F(History, FourStepsDeep) {
    for (int i = 0; i < 5; ++i) edit(i);
    for (int i = 0; i < 5; ++i) e().command(cmd::Undo);
    EXPECT_EQ(setPixels(), 1);  // the first edit can no longer be undone
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(redoCount(), 4);
}

TEST_F(History, RedoStopsWhereUndoStarted) {
    edit(0);
    e().command(cmd::Undo);
    e().command(cmd::Undo);
    EXPECT_EQ(setPixels(), 0);
    e().command(cmd::Redo);
    e().command(cmd::Redo);
    EXPECT_EQ(setPixels(), 1);
    EXPECT_EQ(undoCount(), 1);
}

TEST_F(History, AnEditEmptiesTheRedoSide) {
    edit(0);
    edit(1);
    e().command(cmd::Undo);
    edit(2);
    e().command(cmd::Redo);
    EXPECT_EQ(st().currentLayer->pixel(1, 0), 0);
    e().command(cmd::Undo);
    EXPECT_EQ(setPixels(), 1);
    EXPECT_EQ(st().currentLayer->pixel(0, 0), 1);
}

TEST_F(History, CountsNeverExceedFour) {
    for (int i = 0; i < 4; ++i) edit(i);
    e().command(cmd::Undo);
    e().command(cmd::Undo);
    e().command(cmd::Redo);
    EXPECT_EQ(undoCount(), 3);
    EXPECT_EQ(redoCount(), 1);
    e().command(cmd::Redo);
    EXPECT_EQ(undoCount(), 4);
    EXPECT_EQ(redoCount(), 0);
    EXPECT_EQ(setPixels(), 4);
}

TEST_F(History, UndoRestoresAttributesAndShowsThem) {
    e().command(cmd::InkFirst + 2);
    edit(0);
    EXPECT_EQ(st().currentLayer->cellAttribute(0, 0), 56 - 0 + 2);
    e().command(cmd::Undo);
    EXPECT_EQ(st().currentLayer->cellAttribute(0, 0), 56);
    EXPECT_EQ(ui.surface.screen.get(0, 0), (Rgb{200, 196, 200}));
    EXPECT_EQ(st().currentDocument->modified, 1);  // undo leaves the flag alone
}

TEST_F(History, FrameAndGraphicChangesClearIt) {
    const int commands[] = {cmd::NextFrame, cmd::InsertNextFrame, cmd::New};
    for (int c : commands) {
        edit(0);
        e().command(cmd::Undo);
        edit(1);
        ASSERT_GT(undoCount(), 0);
        if (c == cmd::New) ui.sizeAnswers.push_back(GraphicSize{8, 8});
        e().command(c);
        EXPECT_EQ(undoCount(), 0) << c;
        EXPECT_EQ(redoCount(), 0) << c;
    }
}

TEST_F(History, MoveFrameKeepsIt) {
    e().command(cmd::InsertNextFrame);
    edit(0);
    ui.numberAnswers.push_back(1);
    e().command(cmd::MoveFrame);
    EXPECT_EQ(undoCount(), 1);
    e().command(cmd::Undo);
    EXPECT_EQ(setPixels(), 0);
}

TEST_F(History, MaskSwitchedOnAfterAnEditIsLeftAlone) {
    edit(0);
    // Switching the mask on gives every frame a mask.
    e().command(cmd::UseMask);
    st().currentLayer->mask->setPixel(5, 5, 1);
    e().command(cmd::Undo);
    EXPECT_EQ(setPixels(), 0);
    EXPECT_EQ(st().currentLayer->mask->pixel(5, 5), 1);
}

TEST_F(History, MaskPixelsComeBackWithTheMaskInUse) {
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    edit(3);  // draws on the mask plane
    EXPECT_EQ(st().currentLayer->mask->pixel(3, 0), 1);
    EXPECT_EQ(st().currentLayer->pixel(3, 0), 0);
    e().command(cmd::Undo);
    EXPECT_EQ(st().currentLayer->mask->pixel(3, 0), 0);
    e().command(cmd::Redo);
    EXPECT_EQ(st().currentLayer->mask->pixel(3, 0), 1);
}

}  // namespace
