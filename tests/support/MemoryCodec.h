#pragma once
// An image codec without files: images are kept in memory by path, scaling
// picks the nearest pixel, and saving records the picture.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/ImageCodec.h"
#include "support/Pictures.h"

class MemoryCodec : public ImageCodec {
public:
    std::map<std::string, RgbImage> images;
    // Pictures with transparency, or an animation's frames, by path; a path
    // found here reads from here, any other as its image, opaque.
    std::map<std::string, std::vector<RgbaImage>> pictures;
    mutable std::vector<std::pair<int, int>> rescales;
    mutable std::map<std::string, Pixmap> saved;
    bool failSaves = false;
    // Animated GIFs written, by path; and the key colour of keyed pictures
    // (whose pictures go to saved too).
    struct Animation {
        std::vector<Pixmap> pictures;
        int delayMs = 0;  // the first picture's
        std::optional<Rgb> key;
        std::vector<int> delaysMs;  // every picture's
    };
    mutable std::map<std::string, Animation> animations;
    mutable std::map<std::string, Rgb> keys;

    bool load(const std::string& path, RgbImage& out) const override {
        auto it = images.find(path);
        if (it == images.end()) return false;
        out = it->second;
        return true;
    }
    bool loadPictures(const std::string& path, std::vector<RgbaImage>& out) const override {
        auto it = pictures.find(path);
        if (it == pictures.end()) return ImageCodec::loadPictures(path, out);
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
    bool saveKeyed(const std::string& path, const Pixmap& picture, Rgb key) const override {
        if (!save(path, picture)) return false;
        keys.insert_or_assign(path, key);
        return true;
    }
    bool saveAnimation(const std::string& path, const std::vector<Pixmap>& pictures, int delayMs,
                       std::optional<Rgb> key) const override {
        if (failSaves) return false;
        animations.insert_or_assign(
            path, Animation{pictures, delayMs, key, std::vector<int>(pictures.size(), delayMs)});
        return true;
    }
    bool saveTimedAnimation(const std::string& path, const std::vector<Pixmap>& pictures,
                            const std::vector<int>& delaysMs,
                            std::optional<Rgb> key) const override {
        if (failSaves || delaysMs.size() != pictures.size() || pictures.empty()) return false;
        animations.insert_or_assign(path, Animation{pictures, delaysMs[0], key, delaysMs});
        return true;
    }
};
