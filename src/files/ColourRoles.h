#pragma once
// One bit per colour across an imported graphic. A cell of two colours can
// draw either of them with 1 bits (ink) and the other with 0 bits (paper),
// and looks the same both ways; but a sprite routine draws only the 1 bits
// (through the mask, or by OR or XOR), so a colour that is ink in one cell
// and paper in the next leaves holes. After fitting, each colour (0-7; the
// brightness stays the cell's) is given one role for the whole graphic, all
// frames together:
// - transparency counts as paper, so a colour alone beside transparency is
//   ink (and such cells are turned so even where fitting made it paper);
// - the other roles follow the two-colour cells, the most common pairs
//   first: a colour paired with one whose role is known takes the other
//   role; of a pair with neither known, the higher colour number is ink;
// - then every cell is turned (its bits inverted, ink and paper swapped)
//   where that brings it in line. A cell whose two colours have the same
//   role keeps the role of the colour found in more cells, and the other
//   colour goes the other way there only. A cell of one colour and no
//   transparency takes that colour's role, if it has one.
// Turning a cell changes no pixel's colour, so flat art stays exact, and no
// pixel that is transparent (mask 1) becomes a 1 bit.
#include "model/Document.h"

void settleColourRoles(Document& document);
