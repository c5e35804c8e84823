#pragma once
// Small pictures for tests: bare planes drawn from rows of text ('#' set,
// anything else clear) and read back as rows, and RGB pictures drawn from a
// colour for every pixel. Header-only: the window tests use it too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/ImageCodec.h"
#include "model/Layer.h"
#include "model/Pixmap.h"

// A blank plane of w x h pixels, without previews.
inline Layer blankPlane(int w, int h) {
    Layer l;
    l.init(w, h);
    return l;
}

// Sets the pixels of plane under rows, its top-left corner at (left, top):
// set where a row has '#', clear elsewhere.
inline void drawRows(Layer& plane, const std::vector<std::string>& rows, int left = 0,
                     int top = 0) {
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            plane.setPixel(left + static_cast<int>(x), top + static_cast<int>(y),
                           rows[y][x] == '#');
}

// A plane as wide as the first row and as high as there are rows, drawn from them.
inline Layer planeFromRows(const std::vector<std::string>& rows) {
    Layer l = blankPlane(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    drawRows(l, rows);
    return l;
}

// The plane's pixels as rows: setMark where set, '.' where clear.
inline std::vector<std::string> rowsOf(const Layer& plane, char setMark = '#') {
    std::vector<std::string> rows;
    for (int y = 0; y < plane.height; ++y) {
        std::string row;
        for (int x = 0; x < plane.width; ++x) row += plane.pixel(x, y) ? setMark : '.';
        rows.push_back(row);
    }
    return rows;
}

// How many pixels of plane are set in the w x h rectangle at (x0, y0).
inline int countSet(const Layer& plane, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += plane.pixel(x, y);
    return n;
}

using ColourAt = std::function<Rgb(int x, int y)>;

// An image of w x h with colourAt(x, y) at every pixel.
inline RgbImage rgbImage(int w, int h, const ColourAt& colourAt) {
    RgbImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colourAt(x, y);
            uint8_t* p = &image.rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return image;
}

inline RgbImage uniformImage(int w, int h, Rgb colour) {
    return rgbImage(w, h, [colour](int, int) { return colour; });
}

inline Rgb rgbAt(const RgbImage& image, int x, int y) {
    const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// A picture of w x h with colourAt(x, y) at every pixel, transparent where
// clearAt(x, y).
inline RgbaImage rgbaImage(int w, int h, const ColourAt& colourAt,
                           const std::function<bool(int x, int y)>& clearAt) {
    RgbaImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colourAt(x, y);
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = clearAt(x, y) ? 0 : 255;
        }
    return image;
}

// A Pixmap of w x h with colourAt(x, y) at every pixel.
inline Pixmap pixmap(int w, int h, const ColourAt& colourAt) {
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.set(x, y, colourAt(x, y));
    return p;
}
