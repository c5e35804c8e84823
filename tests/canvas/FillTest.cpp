// The flood fills on plain Layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "canvas/Fill.h"
#include "support/Pictures.h"

namespace {

TEST(FloodFill, RingsHoldTheFillAndAGapLetsItOut) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
    } cases[] = {
        {"straight ring",
         {"..........", ".######...", ".#....#...", ".#....#...", ".######...", ".........."},
         {"..........", ".######...", ".######...", ".######...", ".######...", ".........."}},
        // Pixels touching only at their corners still close the ring.
        {"diagonal ring",
         {"....#.....", "...#.#....", "..#...#...", "...#.#....", "....#.....", ".........."},
         {"....#.....", "...###....", "..#####...", "...###....", "....#.....", ".........."}},
        {"one pixel missing",
         {"..........", ".######...", ".#....#...", ".#........", ".######...", ".........."},
         {"##########", "##########", "##########", "##########", "##########", "##########"}},
    };
    for (const Case& c : cases) {
        Layer l = planeFromRows(c.before);
        const FillResult r = floodFill(l, 3, 2);
        EXPECT_TRUE(r.filled) << c.name;
        EXPECT_EQ(rowsOf(l), c.after) << c.name;
    }
}

TEST(FloodFill, SeedOnASetPixelDoesNothing) {
    Layer l = planeFromRows({"#...", "...."});
    const FillResult r = floodFill(l, 0, 0);
    EXPECT_FALSE(r.filled);
    EXPECT_EQ(rowsOf(l), (std::vector<std::string>{"#...", "...."}));
}

TEST(FloodFill, ReportsTheBoxOfTheRegionAndItsCells) {
    Layer l = blankPlane(32, 24);
    for (int x = 0; x < 32; ++x) l.setPixel(x, 9, 1);  // a wall across row 9
    const FillResult r = floodFill(l, 20, 15);
    EXPECT_EQ(r.bounds, (Rect{0, 10, 32, 24}));
    const Rect cells = r.cells();
    EXPECT_EQ(cells, (Rect{0, 1, 4, 3}));
    for (int x = 0; x < 32; ++x) EXPECT_EQ(l.pixel(x, 8), 0);
    // No attribute byte changes.
    for (int i = 0; i < l.cellCount(); ++i) EXPECT_EQ(l.cells[i * kCellBytes + 8], 56);
}

TEST(FloodFill, PatternRepeatsFromTheSeed) {
    // A 2 x 2 pattern whose only set pixel is its top left, copied from a
    // zone starting at (5, 3) so the offsets are not 0.
    Layer source;
    source.init(16, 16);
    source.setPixel(5, 3, 1);
    Clipboard pattern;
    pattern.copy(source, source, Rect{5, 3, 7, 5}, false);
    ASSERT_EQ(pattern.patternWidth(), 2);
    ASSERT_EQ(pattern.patternHeight(), 2);

    Layer l = planeFromRows({"############", "#..........#", "#..........#", "#..........#",
                             "#..........#", "############"});
    const int sx = 6, sy = 3;
    floodFill(l, sx, sy, &pattern);
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 10; ++x) {
            const bool even = (x - sx) % 2 == 0 && (y - sy) % 2 == 0;
            EXPECT_EQ(l.pixel(x, y), even ? 1 : 0) << x << "," << y;
        }
    EXPECT_EQ(l.pixel(0, 0), 1);  // the frame is untouched

    // An empty clipboard gives no pattern to fill with.
    Clipboard empty;
    Layer m = planeFromRows({"....", "...."});
    EXPECT_FALSE(floodFill(m, 0, 0, &empty).filled);
}

// The region of clear pixels around a seed, found the plain way.
std::vector<std::vector<bool>> referenceRegion(const Layer& l, int sx, int sy) {
    std::vector<std::vector<bool>> in(l.height, std::vector<bool>(l.width, false));
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    in[sy][sx] = true;
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        const int nx[4] = {x, x, x - 1, x + 1}, ny[4] = {y - 1, y + 1, y, y};
        for (int k = 0; k < 4; ++k)
            if (l.contains(nx[k], ny[k]) && !in[ny[k]][nx[k]] && !l.pixel(nx[k], ny[k])) {
                in[ny[k]][nx[k]] = true;
                stack.push_back({nx[k], ny[k]});
            }
    }
    return in;
}

// The most pixels that wait in a first-in first-out fill at one time.
size_t mostPending(const Layer& l, int sx, int sy) {
    std::vector<std::vector<bool>> seen(l.height, std::vector<bool>(l.width, false));
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    seen[sy][sx] = true;
    size_t most = 1;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        const int nx[4] = {x, x, x - 1, x + 1}, ny[4] = {y - 1, y + 1, y, y};
        for (int k = 0; k < 4; ++k)
            if (l.contains(nx[k], ny[k]) && !seen[ny[k]][nx[k]] && !l.pixel(nx[k], ny[k])) {
                seen[ny[k]][nx[k]] = true;
                queue.push_back({nx[k], ny[k]});
            }
        most = std::max(most, queue.size());
    }
    return most;
}

// Carves a corridor of clear pixels from (x0, y0) to (x1, y1), a row or a column.
void carve(Layer& l, int x0, int y0, int x1, int y1) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) l.setPixel(x, y, 0);
}

// An H-shaped tree of corridors: every path from the root to one of its
// 2^depth leaves has the same length, so the fill's front reaches all leaves
// at once. Each pair of levels halves the arms.
void hTree(Layer& l, int x, int y, int halfX, int halfY, bool horizontal, int depth) {
    if (depth == 0) return;
    if (horizontal) {
        carve(l, x - halfX, y, x + halfX, y);
        hTree(l, x - halfX, y, halfX, halfY, false, depth - 1);
        hTree(l, x + halfX, y, halfX, halfY, false, depth - 1);
    } else {
        carve(l, x, y - halfY, x, y + halfY);
        hTree(l, x, y - halfY, halfX / 2, halfY / 2, true, depth - 1);
        hTree(l, x, y + halfY, halfX / 2, halfY / 2, true, depth - 1);
    }
}

TEST(FloodFill, AMazeWithMoreThan768PendingPixelsIsFilledCompletely) {
    Layer l = blankPlane(256, 192);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) l.setPixel(x, y, 1);
    hTree(l, 128, 96, 64, 32, true, 10);  // 1024 leaves, 4 x 8 pixels apart
    // A second, separate region in the corner must stay as it is.
    carve(l, 0, 0, 3, 0);
    l.setPixel(4, 0, 1);
    ASSERT_GT(mostPending(l, 128, 96), 768u);  // a ring of 768 entries would lose some

    const auto region = referenceRegion(l, 128, 96);
    Layer filled = planeFromRows(rowsOf(l));
    const FillResult r = floodFill(filled, 128, 96);
    ASSERT_TRUE(r.filled);
    int differences = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const int want = region[y][x] ? 1 : l.pixel(x, y);
            if (filled.pixel(x, y) != want) ++differences;
        }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(filled.pixel(0, 0), 0);
}

}  // namespace
