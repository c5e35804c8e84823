#pragma once
// Graphics whose every exported byte tells where it came from, and golden
// file comparison for the writers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/Document.h"
#include "support/Documents.h"

namespace exporttest {

// Pixel row `line` of cell (row, col) of frame f (0-based), plane 0 the
// graphic, 1 the mask: a different value for every place in graphics of up
// to 2 x 2 cells, 2 frames and a mask.
inline uint8_t px(int f, int plane, int row, int col, int line) {
    return static_cast<uint8_t>(line + 8 * col + 16 * row + 32 * plane + 64 * f);
}
// Attribute of cell (row, col) of frame f; never equal to a mask's own
// attribute byte (kMaskOwnAttribute), so a test sees if one leaks out.
inline uint8_t at(int f, int row, int col) {
    return static_cast<uint8_t>(128 + col + 2 * row + 4 * f);
}
constexpr uint8_t kMaskOwnAttribute = 250;

// A graphic of w x h pixels (at most 16 x 16) and the given frames, with a
// mask on every frame when withMask, filled with px and at.
inline std::unique_ptr<Document> makeTagged(int w, int h, int frames, bool withMask) {
    auto doc = makeBlankDocument(w, h, frames, withMask);
    int f = 0;
    for (Layer* frame = doc->firstFrame.get(); frame; frame = frame->next.get(), ++f) {
        for (int row = 0; row < frame->heightChars; ++row)
            for (int col = 0; col < frame->widthChars; ++col) {
                for (int line = 0; line < 8; ++line) {
                    frame->cell(col, row)[line] = px(f, 0, row, col, line);
                    if (withMask) frame->mask->cell(col, row)[line] = px(f, 1, row, col, line);
                }
                frame->cellAttribute(col, row) = at(f, row, col);
                if (withMask) frame->mask->cellAttribute(col, row) = kMaskOwnAttribute;
            }
    }
    return doc;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string goldenPath(const std::string& name) {
    return std::string(TILMORA_FIXTURES) + "/export/" + name;
}

// Compares text with the golden file; with TILMORA_UPDATE_GOLDEN=1 in the
// environment writes the file instead (then check it by eye before keeping).
inline void expectGolden(const std::string& name, const std::string& text) {
    const std::string path = goldenPath(name);
    const char* update = std::getenv("TILMORA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path;
    EXPECT_EQ(text, readText(path)) << "differs from " << path;
}

}  // namespace exporttest
