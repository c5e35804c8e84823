#pragma once
// The output options of a data export: what is written and in which order.
#include <array>

struct OutputOptions {
    int SaveAttrOption = 0;  // 0 Gfx+Attr, 1 Attr+Gfx, 2 Gfx, 3 Attr
    std::array<int, 5> Priorities{0, 1, 2, 3, 4};  // innermost key first
    int Interleave = 0;      // key 0, 1, 2, 4 or 5 (whole graphic)
    int MaskFirst = 0;
    int AttrMask = 0;
    int AttrMaskInk = 0;
    int AttrMaskPaper = 0;
    int AttrMaskBright = 0;
    int AttrMaskFlash = 0;
    int ZigZag = 0;
    int Z88dksize = 0;
    int NoLabel = 0;
    int Append = 0;
};
