/*
 * Sets up, frees and copies the planes that hold a frame's pixels and attributes. init sizes the
 * cell array from the pixel size, and copyPlane relies on that layout through the Layer accessors.
 */
#include "model/Layer.h"

#include <algorithm>

void Layer::init(int w, int h) {
    width = std::min(w, kMaxWidth);
    height = std::min(h, kMaxHeight);
    planes = 1;
    lastFrame = 0;
    // Rounded up to whole cells: a width of 20 pixels takes 3 cells.
    widthChars = (width + 7) / 8;
    heightChars = (height + 7) / 8;
    cells.assign(static_cast<size_t>(std::max(widthChars * heightChars, 0)) * kCellBytes, 0);
    // The attribute is the last of a cell's nine bytes, so these are offsets 8, 17, 26 and so on.
    for (size_t i = 8; i < cells.size(); i += kCellBytes) cells[i] = kBlankAttribute;
    mask.reset();
    next.reset();
    for (auto& p : previews) p.reset();
}

void Layer::release() {
    mask.reset();
    // Unlink the chain iteratively so a long chain never recurses deeply.
    std::unique_ptr<Layer> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
    for (auto& p : previews) p.reset();
    // The sizes keep their values while the cells are gone, so init must run before pixels are
    // used again.
    cells.clear();
    cells.shrink_to_fit();
}

std::unique_ptr<Layer> makeLayer(int w, int h) {
    auto layer = std::make_unique<Layer>();
    layer->init(w, h);
    return layer;
}

void copyPlane(const Layer& from, Layer& to, bool withAttributes) {
    const int w = std::min(from.width, to.width);
    const int h = std::min(from.height, to.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) to.setPixel(x, y, from.pixel(x, y));
    if (!withAttributes) return;
    const int cols = std::min(from.widthChars, to.widthChars);
    const int rows = std::min(from.heightChars, to.heightChars);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) to.cellAttribute(c, r) = from.cellAttribute(c, r);
}
