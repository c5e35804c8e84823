// Auto mask: the background reaching the border is masked, the graphic and
// the holes it encloses are not.
#include <gtest/gtest.h>

#include "effects/AutoMask.h"
#include "support/Pictures.h"

namespace {

TEST(AutoMask, MasksTheOutsideButNotEnclosedHoles) {
    Layer frame = blankPlane(8, 6);
    drawRows(frame, {"........", ".####...", ".#..#...", ".####.#.", "......#.", "........"});
    frame.mask = makeLayer(8, 6);
    frame.mask->setPixel(3, 2, 1);  // whatever the mask held before goes
    autoMask(frame);
    EXPECT_EQ(rowsOf(*frame.mask, '#'),
              (std::vector<std::string>{"########", "#....###", "#....###", "#....#.#", "######.#",
                                        "########"}));
}

}  // namespace
