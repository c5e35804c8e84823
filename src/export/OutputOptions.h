#pragma once
// The output options of a data export: what is written, in which order and in
// which assembler dialect. Each field is named as its key in Tilmora.ini.
#include <array>

struct OutputOptions {
    int SaveAttrOption = 0;                        // 0 Gfx+Attr, 1 Attr+Gfx, 2 Gfx, 3 Attr
    std::array<int, 5> Priorities{0, 1, 2, 3, 4};  // innermost key first
    int Interleave = 0;                            // key 0, 1, 2, 4 or 5 (whole graphic)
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
    int AsmType = 0;        // the dialect, in the order of the Assembler output menu
    int DefaultExport = 0;  // the file type the export dialog offers first: BIN, ASM, C
};

// True when order names each of the five sort keys (0-4) once.
bool isPriorityOrder(const std::array<int, 5>& order);

// The interleave an Interleave value stands for: 0, 1, 2, 4 or 5 as they are;
// 3 (the mask key, no interleave of its own) and anything else mean 0, lines.
int interleaveKey(int interleave);
