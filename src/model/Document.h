#pragma once
// One open graphic: its name, file path, counts, modified flag and frame chain.
#include <memory>
#include <string>

#include "model/Layer.h"

struct Document {
    std::string name;
    std::string path;
    int layerCount = 1;  // 2 when every frame carries a mask plane
    int frameCount = 1;
    int modified = 0;
    std::unique_ptr<Layer> firstFrame;

    Document() = default;
    // A blank graphic of one frame named "NEW" and the two digits of number.
    Document(int width, int height, bool withMask, int number);

    // Frame n, counted from 1 along the chain; null past the end.
    Layer* frame(int n) const;
};

std::string newGraphicName(int number);
