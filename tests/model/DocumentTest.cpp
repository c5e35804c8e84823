// The frame chain of a graphic: inserting, taking out and moving frames.
#include <gtest/gtest.h>

#include <vector>

#include "model/Document.h"
#include "support/Documents.h"

namespace {

std::vector<const Layer*> chain(const Document& d) {
    std::vector<const Layer*> frames;
    for (const Layer* l = d.firstFrame.get(); l; l = l->next.get()) frames.push_back(l);
    return frames;
}

TEST(FrameChain, InsertUnlinkAndMoveKeepTheOrderAndTheCount) {
    auto d = makeBlankDocument(16, 8, 3, false);
    const auto before = chain(*d);  // frames a, b, c

    auto added = d->blankFrame();
    const Layer* x = added.get();
    d->insertFrame(2, std::move(added));  // a x b c
    EXPECT_EQ(chain(*d), (std::vector<const Layer*>{before[0], x, before[1], before[2]}));
    EXPECT_EQ(d->frameCount, 4);

    d->moveFrame(2, 4);  // a b c x
    EXPECT_EQ(chain(*d), (std::vector<const Layer*>{before[0], before[1], before[2], x}));
    d->moveFrame(4, 1);  // x a b c
    EXPECT_EQ(chain(*d), (std::vector<const Layer*>{x, before[0], before[1], before[2]}));

    auto taken = d->unlinkFrame(1);  // a b c
    EXPECT_EQ(taken.get(), x);
    EXPECT_FALSE(taken->next);
    EXPECT_EQ(chain(*d), before);
    EXPECT_EQ(d->frameCount, 3);

    d->insertFrame(4, std::move(taken));  // at the end
    EXPECT_EQ(chain(*d).back(), x);
}

TEST(FrameChain, ABlankFrameHasAMaskWhenTheGraphicUsesOne) {
    auto masked = makeBlankDocument(24, 16, 1, true);
    masked->layerCount = 2;
    auto frame = masked->blankFrame();
    EXPECT_EQ(frame->width, 24);
    ASSERT_TRUE(frame->mask);
    auto plain = makeBlankDocument(8, 8, 1, false);
    EXPECT_FALSE(plain->blankFrame()->mask);
}

}  // namespace
