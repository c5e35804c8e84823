// The drawing tools' shapes, pixel by pixel: each drag of the table drawn as
// a picture of its bounding box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/Shapes.h"

namespace {

// Draws the box row by row from the top, using only contains(). The x1 and y1 of the box are
// exclusive, and the strings hold no position: the same shape elsewhere on the canvas gives the
// same picture.
std::vector<std::string> picture(const ShapePixels& shape) {
    std::vector<std::string> rows;
    const Rect& box = shape.bounds();
    for (int y = box.y0; y < box.y1; ++y) {
        std::string row;
        for (int x = box.x0; x < box.x1; ++x) row += shape.contains(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// One drag from (x0, y0) to (x1, y1), both ends included, and the picture expected of it. A drag
// from x 0 to x 5 therefore needs rows of six characters.
struct ShapeCase {
    const char* what;
    ShapeKind kind;
    int x0, y0, x1, y1;
    std::vector<std::string> rows;
};

// Lines take the nearest row in each column: from (0, 0) to (5, 2) the exact heights 0, 0.4, 0.8,
// 1.2, 1.6 and 2 give rows 0, 0, 1, 1, 2, 2. Reversed drags must give the same picture as forward
// ones.
const ShapeCase kShapes[] = {
    {"one-pixel line", ShapeKind::Line, 3, 4, 3, 4, {"#"}},
    {"one-pixel rectangle", ShapeKind::Rectangle, 3, 4, 3, 4, {"#"}},
    {"one-pixel ellipse", ShapeKind::Ellipse, 3, 4, 3, 4, {"#"}},
    {"one-pixel filled ellipse", ShapeKind::FilledEllipse, 3, 4, 3, 4, {"#"}},
    {"shallow line", ShapeKind::Line, 0, 0, 5, 2, {"##....", "..##..", "....##"}},
    {"the same line drawn backwards", ShapeKind::Line, 5, 2, 0, 0,
     {"##....", "..##..", "....##"}},
    {"rising line", ShapeKind::Line, 0, 3, 3, 0, {"...#", "..#.", ".#..", "#..."}},
    {"rectangle", ShapeKind::Rectangle, 1, 1, 5, 4, {"#####", "#...#", "#...#", "#####"}},
    {"rectangle dragged up and left", ShapeKind::Rectangle, 5, 4, 1, 1,
     {"#####", "#...#", "#...#", "#####"}},
    {"rectangle one pixel high", ShapeKind::Rectangle, 0, 0, 3, 0, {"####"}},
    {"filled rectangle", ShapeKind::FilledRectangle, 2, 0, 0, 1, {"###", "###"}},
    {"ellipse, even sizes", ShapeKind::Ellipse, 0, 0, 7, 5,
     {"..####..", ".#....#.", "#......#", "#......#", ".#....#.", "..####.."}},
    {"ellipse, odd sizes, reversed", ShapeKind::Ellipse, 6, 4, 0, 0,
     {"..###..", ".#...#.", "#.....#", ".#...#.", "..###.."}},
    {"circle", ShapeKind::Ellipse, 0, 0, 8, 8,
     {"...###...", "..#...#..", ".#.....#.", "#.......#", "#.......#", "#.......#", ".#.....#.",
      "..#...#..", "...###..."}},
    {"flat ellipse reaches its ends", ShapeKind::Ellipse, 0, 0, 20, 2,
     {"...###############...", "###...............###", "...###############..."}},
    {"narrow ellipse reaches its ends", ShapeKind::Ellipse, 0, 0, 2, 9,
     {".#.", ".#.", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", ".#.", ".#."}},
    {"ellipse one pixel wide", ShapeKind::Ellipse, 0, 4, 0, 0, {"#", "#", "#", "#", "#"}},
    {"filled ellipse", ShapeKind::FilledEllipse, 0, 0, 8, 6,
     {"..#####..", ".#######.", "#########", "#########", "#########", ".#######.",
      "..#####.."}},
};

TEST(Shapes, DrawEachDragOfTheTable) {
    for (const ShapeCase& c : kShapes) {
        const ShapePixels shape(c.kind, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(picture(shape), c.rows) << c.what;
        // The box lies where the drag was, whichever way it went.
        EXPECT_EQ(shape.bounds().x0, std::min(c.x0, c.x1)) << c.what;
        // The top left corner is enough here, because the row strings already fix the width and
        // height.
        EXPECT_EQ(shape.bounds().y0, std::min(c.y0, c.y1)) << c.what;
    }
}

TEST(Shapes, ForEachVisitsEveryPixelOnce) {
    const ShapePixels shape(ShapeKind::Ellipse, 10, 10, 40, 25);
    int visits = 0, inside = 0;
    shape.forEach([&](int x, int y) {
        ++visits;
        EXPECT_TRUE(shape.contains(x, y));
    });
    // The scan starts at 0 and ends past the far corner (40, 25), so it takes in the whole box
    // with a margin round it.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) inside += shape.contains(x, y);
    EXPECT_EQ(visits, inside);
    // Keeps the equality above from passing with two counts of zero.
    EXPECT_GT(visits, 60);
}

struct ConstrainCase {
    ShapeKind kind;
    int x1, y1;          // pointer, from (10, 10)
    int wantX, wantY;    // the far end it constrains to
};

TEST(Shapes, ShiftKeepsLinesTo45DegreesAndBoxesSquare) {
    // The longer of the two distances sets the size and each axis keeps its own direction.
    // Rectangle to (14, 20): distances 4 and 10 become 10 and 10, giving (20, 20). A line drops
    // the shorter distance when it is small, as 3 against 10, and raises it to the longer when it
    // is nearer the diagonal, as 6 against 10.
    const ConstrainCase cases[] = {
        {ShapeKind::Line, 20, 13, 20, 10},   // near the horizontal
        {ShapeKind::Line, 12, 1, 10, 1},     // near the vertical, upwards
        {ShapeKind::Line, 20, 16, 20, 20},   // near the diagonal
        {ShapeKind::Line, 4, 17, 3, 17},     // down and left
        {ShapeKind::Line, 10, 10, 10, 10},   // no drag at all
        {ShapeKind::Rectangle, 14, 20, 20, 20},
        {ShapeKind::Ellipse, 4, 8, 4, 4},    // up and left: the square goes that way
        {ShapeKind::FilledEllipse, 13, 7, 13, 7},
    };
    for (const ConstrainCase& c : cases) {
        // constrainShape changes these in place, so they are copies and the failure messages can
        // still name the original pointer position.
        int x = c.x1, y = c.y1;
        constrainShape(c.kind, 10, 10, x, y);
        EXPECT_EQ(x, c.wantX) << c.x1 << "," << c.y1;
        EXPECT_EQ(y, c.wantY) << c.x1 << "," << c.y1;
    }
}

}  // namespace
