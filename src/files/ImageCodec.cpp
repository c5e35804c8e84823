#include "files/ImageCodec.h"

#include <cstddef>

#include "files/ImageFit.h"

bool holdsWholeRgb(const RgbImage& image) {
    return image.width >= 0 && image.height >= 0 &&
           image.rgb.size() == static_cast<std::size_t>(image.width) * image.height * 3;
}

bool ImageCodec::loadForImport(const std::string& path, RgbImage& out) const {
    RgbImage image;
    if (!load(path, image) || image.width <= 0 || image.height <= 0 || !holdsWholeRgb(image))
        return false;
    const FittedSize size = fittedSize(image.width, image.height);
    // A picture so long and thin that a side would shrink to nothing is refused.
    if (size.width <= 0 || size.height <= 0) return false;
    if (size.rescale) {
        image = rescale(image, size.width, size.height);
        if (image.width != size.width || image.height != size.height || !holdsWholeRgb(image))
            return false;
    }
    out = std::move(image);
    return true;
}

bool ImageCodec::saveKeyed(const std::string&, const Pixmap&, Rgb) const { return false; }

bool ImageCodec::saveAnimation(const std::string&, const std::vector<Pixmap>&, int,
                               std::optional<Rgb>) const {
    return false;
}

bool ImageCodec::saveTimedAnimation(const std::string& path, const std::vector<Pixmap>& pictures,
                                    const std::vector<int>& delaysMs,
                                    std::optional<Rgb> key) const {
    if (delaysMs.size() != pictures.size() || delaysMs.empty()) return false;
    for (int delay : delaysMs)
        if (delay != delaysMs[0]) return false;
    return saveAnimation(path, pictures, delaysMs[0], key);
}
