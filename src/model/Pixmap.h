#pragma once
// An RGB picture held in memory: the previews and every
// rendering the editor hands to the window are Pixmaps, so that tests can read
// exact colours without a display.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// The colour as one 0x00RRGGBB word, the form of a 32-bit screen image.
inline uint32_t packedRgb(Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

class Pixmap {
public:
    Pixmap(int width, int height)
        : w(width > 0 ? width : 0),
          h(height > 0 ? height : 0),
          pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0) {}

    int width() const { return w; }
    int height() const { return h; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    Rgb get(int x, int y) const {
        const uint8_t* p = &pixels[index(x, y)];
        return {p[0], p[1], p[2]};
    }
    // Writes outside the picture are clipped, as drawing into a bitmap would be.
    void set(int x, int y, Rgb c) {
        if (!contains(x, y)) return;
        uint8_t* p = &pixels[index(x, y)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    void fillRect(int x, int y, int rw, int rh, Rgb c);

    const uint8_t* row(int y) const { return &pixels[index(0, y)]; }
    uint8_t* row(int y) { return &pixels[index(0, y)]; }
    const uint8_t* data() const { return pixels.data(); }

private:
    size_t index(int x, int y) const { return (static_cast<size_t>(y) * w + x) * 3; }
    int w, h;
    std::vector<uint8_t> pixels;
};
