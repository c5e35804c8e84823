/*
 * Checks and converts pixel buffers, scales pictures with transparency, and supplies the codec's
 * fallback behaviour on top of load, rescale and saveAnimation. Results of load and rescale are
 * checked for size and a whole buffer before use. The loading methods work on local pictures and
 * touch out only once everything has succeeded.
 */
#include "files/ImageCodec.h"

#include <cstddef>

#include "files/ImageFit.h"

bool holdsWholeRgb(const RgbImage& image) {
    // The signs are tested first, as a negative side cast to size_t would become huge; a 0 x 0
    // picture with an empty buffer passes.
    return image.width >= 0 && image.height >= 0 &&
           image.rgb.size() == static_cast<std::size_t>(image.width) * image.height * 3;
}

bool holdsWholeRgba(const RgbaImage& image) {
    return image.width >= 0 && image.height >= 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

RgbaImage opaquePicture(const RgbImage& image) {
    RgbaImage out{image.width, image.height, {}};
    // The count comes from the buffer, not from width and height, so a short buffer is never
    // overread, but the result is then just as short.
    const std::size_t pixels = image.rgb.size() / 3;
    out.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        out.rgba[i * 4] = image.rgb[i * 3];
        out.rgba[i * 4 + 1] = image.rgb[i * 3 + 1];
        out.rgba[i * 4 + 2] = image.rgb[i * 3 + 2];
        out.rgba[i * 4 + 3] = 255;
    }
    return out;
}

RgbImage colourPart(const RgbaImage& image) {
    RgbImage out{image.width, image.height, {}};
    const std::size_t pixels = image.rgba.size() / 4;
    out.rgb.resize(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i)
        for (int ch = 0; ch < 3; ++ch) out.rgb[i * 3 + ch] = image.rgba[i * 4 + ch];
    return out;
}

bool isOpaque(const RgbaImage& image) {
    // Starts at the first alpha byte and steps a pixel at a time; an empty picture counts as
    // opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

// Rescaling works on three channels only, so colours and alpha go through it separately and are
// joined again. An empty picture means failure, which callers notice by its size.
RgbaImage scalePicture(const ImageCodec& codec, const RgbaImage& image, int width, int height) {
    if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0 ||
        !holdsWholeRgba(image))
        return RgbaImage{};
    const RgbImage colours = codec.rescale(colourPart(image), width, height);
    if (colours.width != width || colours.height != height || !holdsWholeRgb(colours))
        return RgbaImage{};
    RgbaImage out = opaquePicture(colours);
    // With no transparency the alpha of 255 set by opaquePicture is already right, which saves a
    // second rescale.
    if (isOpaque(image)) return out;
    // The alpha as a grey picture, scaled by the same rule as the colours.
    RgbImage alpha{image.width, image.height, {}};
    alpha.rgb.resize(image.rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < image.rgba.size() / 4; ++i)
        alpha.rgb[i * 3] = alpha.rgb[i * 3 + 1] = alpha.rgb[i * 3 + 2] = image.rgba[i * 4 + 3];
    const RgbImage scaledAlpha = codec.rescale(alpha, width, height);
    if (scaledAlpha.width != width || scaledAlpha.height != height || !holdsWholeRgb(scaledAlpha))
        return RgbaImage{};
    // The three channels went in equal, so the first one is taken as the alpha.
    for (std::size_t i = 0; i < out.rgba.size() / 4; ++i) out.rgba[i * 4 + 3] = scaledAlpha.rgb[i * 3];
    return out;
}

// Fallback for a single still: the one picture from load, made opaque.
bool ImageCodec::loadPictures(const std::string& path, std::vector<RgbaImage>& out) const {
    RgbImage image;
    if (!load(path, image) || image.width <= 0 || image.height <= 0 || !holdsWholeRgb(image))
        return false;
    out.clear();
    out.push_back(opaquePicture(image));
    return true;
}

// Fits each picture to the import size on its own; if one cannot be fitted, the whole load fails
// rather than returning part of an animation.
bool ImageCodec::loadPicturesForImport(const std::string& path,
                                       std::vector<RgbaImage>& out) const {
    std::vector<RgbaImage> pictures;
    if (!loadPictures(path, pictures)) return false;
    for (RgbaImage& picture : pictures) {
        const FittedSize size = fittedSize(picture.width, picture.height);
        if (size.width <= 0 || size.height <= 0) return false;
        if (!size.rescale) continue;
        picture = scalePicture(*this, picture, size.width, size.height);
        // Catches the empty picture scalePicture returns on failure, since the fitted sides are
        // above 0 here.
        if (picture.width != size.width || picture.height != size.height) return false;
    }
    out = std::move(pictures);
    return true;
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

// The base versions of saveKeyed and saveAnimation write nothing and report failure.
bool ImageCodec::saveKeyed(const std::string&, const Pixmap&, Rgb) const { return false; }

bool ImageCodec::saveAnimation(const std::string&, const std::vector<Pixmap>&, int,
                               std::optional<Rgb>) const {
    return false;
}

// Falls back on saveAnimation, which takes a single delay: 100, 100, 100 is passed on as 100,
// while 100, 50 is refused rather than saved with wrong timing.
bool ImageCodec::saveTimedAnimation(const std::string& path, const std::vector<Pixmap>& pictures,
                                    const std::vector<int>& delaysMs,
                                    std::optional<Rgb> key) const {
    // The empty test also protects delaysMs[0] below.
    if (delaysMs.size() != pictures.size() || delaysMs.empty()) return false;
    for (int delay : delaysMs)
        if (delay != delaysMs[0]) return false;
    return saveAnimation(path, pictures, delaysMs[0], key);
}
