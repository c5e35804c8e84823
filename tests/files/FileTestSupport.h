#pragma once
// Helpers shared by the file format tests: a scratch folder, whole-file
// reads and writes, and graphics filled with patterns that tell cells apart.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/Document.h"
#include "support/Documents.h"

namespace filetest {

// A fresh folder, removed with everything in it at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tilmora-files-XXXXXX").string();
        if (!::mkdtemp(&pattern[0])) ADD_FAILURE() << "mkdtemp failed";
        dir = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Names of everything in the folder, to spot leftovers.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        return out;
    }
    std::string dir;
};

inline std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every byte of every cell different from its neighbours and from other
// frames (seed), attributes included; masks get their own pattern.
inline void fillPattern(Layer& layer, int seed) {
    for (size_t i = 0; i < layer.cells.size(); ++i)
        layer.cells[i] = static_cast<uint8_t>((i * 37 + static_cast<size_t>(seed) * 101 + 11) & 0xFF);
}

// A graphic of the given size and frame count; masked graphics get a mask on
// every frame. Frames and masks are filled with distinct patterns.
inline std::unique_ptr<Document> makePatterned(int w, int h, int frames, bool withMask) {
    auto doc = makeBlankDocument(w, h, frames, withMask, true);
    int f = 0;
    for (Layer* frame = doc->firstFrame.get(); frame; frame = frame->next.get(), ++f) {
        fillPattern(*frame, 2 * f);
        if (withMask) {
            fillPattern(*frame->mask, 2 * f + 1);
            // A saved mask keeps only its pixel rows; attributes stay blank.
            for (size_t i = 8; i < frame->mask->cells.size(); i += kCellBytes)
                frame->mask->cells[i] = kBlankAttribute;
        }
    }
    return doc;
}

// Same size, frame count, layer count, and identical cells frame by frame
// (masks compared when the graphic has them).
inline void expectSameGraphic(const Document& want, const Document& got) {
    ASSERT_TRUE(got.firstFrame);
    EXPECT_EQ(got.layerCount, want.layerCount);
    EXPECT_EQ(got.frameCount, want.frameCount);
    const Layer* a = want.firstFrame.get();
    const Layer* b = got.firstFrame.get();
    for (int f = 1; a || b; ++f, a = a->next.get(), b = b->next.get()) {
        ASSERT_TRUE(a && b) << "frame chains differ in length at frame " << f;
        EXPECT_EQ(b->width, a->width);
        EXPECT_EQ(b->height, a->height);
        EXPECT_EQ(b->cells, a->cells) << "frame " << f;
        if (want.layerCount == 2) {
            ASSERT_TRUE(b->mask) << "frame " << f;
            EXPECT_EQ(b->mask->cells, a->mask->cells) << "mask of frame " << f;
        }
        for (const auto& p : b->previews) EXPECT_TRUE(p) << "frame " << f << " lacks previews";
    }
}

}  // namespace filetest
