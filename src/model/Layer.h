#pragma once
// One plane of one animation frame: ZX Spectrum character cells of 9 bytes
// (pixel rows 0-7, bit 7 leftmost, then the attribute byte). Frame Layers own
// their mask plane and the following frame, so a Document's frames form a
// singly linked chain.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Pixmap.h"

constexpr int kCellBytes = 9;
constexpr int kMaxWidth = 256;
constexpr int kMaxHeight = 192;
constexpr uint8_t kBlankAttribute = 56;  // paper white, ink black

struct Layer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cells;
    std::unique_ptr<Layer> mask;
    std::unique_ptr<Layer> next;
    // The frame alone (no zone over it) drawn at scale 1, 2 and 3, each kept
    // only while the canvas shows it (at x1-x3); null otherwise.
    std::array<std::unique_ptr<Pixmap>, 3> previews;
    int widthChars = 0;
    int heightChars = 0;
    int planes = 1;
    int lastFrame = 0;

    // Sizes above 256 x 192 are cut down to it; callers pass at least 1. A
    // plane starts blank, without previews.
    void init(int w, int h);
    // Frees the mask, the rest of the chain, the previews and the cells.
    void release();

    int cellCount() const { return widthChars * heightChars; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    int pixel(int x, int y) const { return (cells[byteIndex(x, y)] >> (7 - (x & 7))) & 1; }
    void setPixel(int x, int y, int bit) {
        uint8_t& b = cells[byteIndex(x, y)];
        const uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
        b = bit ? static_cast<uint8_t>(b | m) : static_cast<uint8_t>(b & ~m);
    }
    // Attribute byte of the cell holding pixel (x, y).
    uint8_t& attributeAt(int x, int y) { return cellAttribute(x / 8, y / 8); }
    uint8_t attributeAt(int x, int y) const { return cellAttribute(x / 8, y / 8); }
    uint8_t& cellAttribute(int col, int row) {
        return cells[static_cast<size_t>(row * widthChars + col) * kCellBytes + 8];
    }
    uint8_t cellAttribute(int col, int row) const {
        return cells[static_cast<size_t>(row * widthChars + col) * kCellBytes + 8];
    }
    uint8_t* cell(int col, int row) {
        return &cells[static_cast<size_t>(row * widthChars + col) * kCellBytes];
    }
    const uint8_t* cell(int col, int row) const {
        return &cells[static_cast<size_t>(row * widthChars + col) * kCellBytes];
    }

private:
    size_t byteIndex(int x, int y) const {
        return static_cast<size_t>((y / 8) * widthChars + x / 8) * kCellBytes + (y & 7);
    }
};

// A fresh Layer on the heap, initialised by Layer::init.
std::unique_ptr<Layer> makeLayer(int w, int h);

// Copies the pixels inside width x height (bit by bit) and every attribute
// byte from one plane to another of the same size; the bits beyond the
// graphic's edge are left alone.
void copyPlane(const Layer& from, Layer& to, bool withAttributes);
