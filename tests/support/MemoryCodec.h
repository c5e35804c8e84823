#pragma once
// An image codec without files: images are kept in memory by path, scaling
// picks the nearest pixel, and saving records the picture.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "files/ImageCodec.h"
#include "support/Pictures.h"

class MemoryCodec : public ImageCodec {
public:
    std::map<std::string, RgbImage> images;
    mutable std::vector<std::pair<int, int>> rescales;
    mutable std::map<std::string, Pixmap> saved;
    bool failSaves = false;

    bool load(const std::string& path, RgbImage& out) const override {
        auto it = images.find(path);
        if (it == images.end()) return false;
        out = it->second;
        return true;
    }
    RgbImage rescale(const RgbImage& image, int width, int height) const override {
        rescales.emplace_back(width, height);
        return rgbImage(width, height, [&](int x, int y) {
            return rgbAt(image, x * image.width / width, y * image.height / height);
        });
    }
    bool save(const std::string& path, const Pixmap& picture) const override {
        if (failSaves) return false;
        saved.insert_or_assign(path, picture);
        return true;
    }
};
