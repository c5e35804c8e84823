#pragma once
// Building graphics of several frames for tests.
#include <memory>

#include "model/Document.h"

// A blank graphic of w x h with the given frames, each with a mask plane
// when withMask.
inline std::unique_ptr<Document> makeBlankDocument(int w, int h, int frames, bool withMask) {
    auto doc = std::make_unique<Document>(w, h, withMask, 1);
    doc->frameCount = frames;
    Layer* frame = doc->firstFrame.get();
    for (int f = 1; f < frames; ++f) {
        frame->next = makeLayer(w, h);
        frame = frame->next.get();
        if (withMask) frame->mask = makeLayer(w, h);
    }
    return doc;
}

// A graphic of 3 frames of 8x8 with a mask: frame n has ink colour n on
// white paper and its top row of pixels set; the mask lets the ground through
// on the bottom row.
inline std::unique_ptr<Document> threeColouredFrames() {
    auto doc = makeBlankDocument(8, 8, 3, true);
    for (int n = 1; n <= 3; ++n) {
        Layer* f = doc->frame(n);
        f->cellAttribute(0, 0) = static_cast<uint8_t>((7 << 3) | n);
        for (int x = 0; x < 8; ++x) {
            f->setPixel(x, 0, 1);
            f->mask->setPixel(x, 7, 1);
        }
    }
    return doc;
}
