#include "model/Document.h"

Document::Document(int width, int height, bool withMask, int number)
    : name(newGraphicName(number)), frameCount(1) {
    firstFrame = makeLayer(width, height, true);
    if (withMask) {
        firstFrame->mask = makeLayer(width, height, true);
        layerCount = 2;
    }
}

Layer* Document::frame(int n) const {
    Layer* l = firstFrame.get();
    for (int i = 1; l && i < n; ++i) l = l->next.get();
    return l;
}

std::string newGraphicName(int number) {
    std::string name = "NEW";
    name += static_cast<char>('0' + (number / 10) % 10);
    name += static_cast<char>('0' + number % 10);
    return name;
}
