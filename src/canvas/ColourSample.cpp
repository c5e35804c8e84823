#include "canvas/ColourSample.h"

#include "canvas/Palette.h"

namespace {

// The ink figure: a diamond in an 8 x 8 cell, drawn four times as large.
constexpr const char* kFigure[8] = {
    "...##...", "..####..", ".##..##.", "##....##", "##....##", ".##..##.", "..####..", "...##...",
};

Rgb colourOf(int colour, bool bright, int x, int y) {
    if (colour > 7) {  // kept: a check shows that the cell's own colour stays
        const bool light = ((x / 2) + (y / 2)) % 2 == 0;
        return light ? Rgb{255, 255, 255} : Rgb{160, 160, 160};
    }
    return paletteColour(colour + (bright ? 8 : 0), false);
}

}  // namespace

Pixmap colourSample(int ink, int paper, int bright, int flash) {
    Pixmap sample(kColourSampleSize, kColourSampleSize);
    const int scale = kColourSampleSize / 8;
    for (int y = 0; y < kColourSampleSize; ++y)
        for (int x = 0; x < kColourSampleSize; ++x) {
            const bool isBright = bright == 1 || (bright > 1 && y >= kColourSampleSize / 2);
            bool isInk = kFigure[y / scale][x / scale] == '#';
            const bool edge =
                x < 2 || y < 2 || x >= kColourSampleSize - 2 || y >= kColourSampleSize - 2;
            if (flash == 1 && edge) isInk = !isInk;  // flashing swaps ink and paper
            sample.set(x, y, colourOf(isInk ? ink : paper, isBright, x, y));
        }
    return sample;
}
