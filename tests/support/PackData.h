#pragma once
// Data of the kinds people pack, for the packing tests and benchmarks: the
// fixtures in tests/fixtures/pack (made by make_pack_fixtures.py) and a full
// screen graphic of three frames with a mask, as the binary export lays it out.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/BinaryWriter.h"
#include "export/OutputOptions.h"
#include "files/ScreenFormat.h"
#include "model/Document.h"
#include "support/CustomPlan.h"

namespace packdata {

inline std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(TILMORA_FIXTURES) + "/pack/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// The title screen as a graphic of three frames, each the picture moved one
// more cell to the right, with a mask of its ink and the pixels around it:
// the bytes the binary export writes for it.
inline std::vector<uint8_t> threeFramesWithMask() {
    LoadResult title = readScreen("title.scr", fixture("title.scr"));
    if (!title.document) return {};
    const Layer& picture = *title.document->firstFrame;
    auto doc = std::make_unique<Document>(256, 192, true, 1);
    doc->frameCount = 3;
    doc->layerCount = 2;
    Layer* frame = doc->firstFrame.get();
    for (int f = 0; f < 3; ++f) {
        if (f > 0) {
            frame->next = makeLayer(256, 192);
            frame = frame->next.get();
            frame->mask = makeLayer(256, 192);
        }
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const int from = (x + 256 - 8 * f) % 256;
                frame->setPixel(x, y, picture.pixel(from, y));
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int yy = y + dy;
                        const int xx = (from + dx + 256) % 256;
                        near = near || (yy >= 0 && yy < 192 && picture.pixel(xx, yy));
                    }
                frame->mask->setPixel(x, y, near ? 1 : 0);
            }
        for (int cy = 0; cy < 24; ++cy)
            for (int cx = 0; cx < 32; ++cx)
                frame->cellAttribute(cx, cy) = picture.cellAttribute((cx + 32 - f) % 32, cy);
    }
    return binaryBytes(customPlanOf(*doc, OutputOptions{}));
}

}  // namespace packdata
