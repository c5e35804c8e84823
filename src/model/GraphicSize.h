#pragma once
// The size of a graphic in pixels, as the New dialog asks for it.
struct GraphicSize {
    int width;
    int height;
};
