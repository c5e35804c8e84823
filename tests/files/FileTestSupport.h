#pragma once
// Helpers shared by the file format tests: whole-file reads and writes,
// graphics filled with patterns that tell cells apart, and a limit on the
// size of written files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/Document.h"
#include "support/Documents.h"

namespace filetest {

inline std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The 14-byte header of a native file.
inline std::vector<uint8_t> nativeHeader(uint8_t versionHigh, uint8_t version, int layers,
                                         int lastFrame, int w, int h) {
    return {'T',
            'l',
            'm',
            0,
            versionHigh,
            version,
            uint8_t(layers),
            uint8_t(layers >> 8),
            uint8_t(lastFrame),
            uint8_t(lastFrame >> 8),
            uint8_t(w),
            uint8_t(w >> 8),
            uint8_t(h),
            uint8_t(h >> 8)};
}

// The checked-in sample: a 16 x 16 graphic of two masked frames.
inline std::string shipFixturePath() { return std::string(TILMORA_FIXTURES) + "/files/ship.TLM"; }

// Every byte of every cell different from its neighbours and from other
// frames (seed), attributes included; masks get their own pattern.
inline void fillPattern(Layer& layer, int seed) {
    for (size_t i = 0; i < layer.cells.size(); ++i)
        layer.cells[i] =
            static_cast<uint8_t>((i * 37 + static_cast<size_t>(seed) * 101 + 11) & 0xFF);
}

// A graphic of the given size and frame count; masked graphics get a mask on
// every frame. Frames and masks are filled with distinct patterns.
inline std::unique_ptr<Document> makePatterned(int w, int h, int frames, bool withMask) {
    auto doc = makeBlankDocument(w, h, frames, withMask);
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
    }
}

// Makes every write beyond `bytes` bytes fail (EFBIG) for the life of the
// object; root is bound by this limit too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit lower = saved;
        lower.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    }
    bool ok = false;

private:
    rlimit saved{};
    sighandler_t oldHandler;
};

}  // namespace filetest
