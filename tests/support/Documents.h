#pragma once
// Building graphics of several frames for tests.
#include <memory>

#include "model/Document.h"

// A blank graphic of w x h with the given frames, each with a mask plane
// when withMask; frame Layers have previews when withPreviews.
inline std::unique_ptr<Document> makeBlankDocument(int w, int h, int frames, bool withMask,
                                                   bool withPreviews = false) {
    auto doc = std::make_unique<Document>(w, h, withMask, 1);
    doc->frameCount = frames;
    Layer* frame = doc->firstFrame.get();
    for (int f = 1; f < frames; ++f) {
        frame->next = makeLayer(w, h, withPreviews);
        frame = frame->next.get();
        if (withMask) frame->mask = makeLayer(w, h, withPreviews);
    }
    return doc;
}
