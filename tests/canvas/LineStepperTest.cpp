// The pixels a drag visits between two pointer positions.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "canvas/LineStepper.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Collects the callback's points in the order they are visited, so the comparisons below check the
// order as well as the set.
Points stepped(int x0, int y0, int x1, int y1) {
    Points visited;
    stepLine(x0, y0, x1, y1, [&](int x, int y) { visited.emplace_back(x, y); });
    return visited;
}

TEST(LineStepper, VisitsEachPixelAfterTheStartOnce) {
    EXPECT_EQ(stepped(0, 0, 5, 2), (Points{{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    EXPECT_EQ(stepped(5, 2, 8, 5), (Points{{6, 3}, {7, 4}, {8, 5}}));  // diagonal
    EXPECT_EQ(stepped(3, 3, 3, 0), (Points{{3, 2}, {3, 1}, {3, 0}}));  // upwards
    // At x = 1 the exact height is 0.5, and this tie goes to the far end's row.
    EXPECT_EQ(stepped(2, 0, 0, 1), (Points{{1, 1}, {0, 1}}));
    EXPECT_TRUE(stepped(4, 4, 4, 4).empty());
}

}  // namespace
