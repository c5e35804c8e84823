#pragma once
// Image files through the toolkit's image classes: the format of a file read
// is recognised from its content, the format of a file written from the
// path's extension. Scaling picks pixels (no blurring), so pixel art stays crisp.
#include "files/ImageCodec.h"

class WxImageCodec : public ImageCodec {
public:
    // Makes sure every image format handler is registered.
    WxImageCodec();
    bool load(const std::string& path, RgbImage& out) const override;
    RgbImage rescale(const RgbImage& image, int width, int height) const override;
    bool save(const std::string& path, const Pixmap& picture) const override;
};
