#pragma once
// Reading, scaling and writing ordinary image files is the toolkit's work; the
// core asks for it through this interface and does the colour fitting itself.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/Progress.h"
#include "model/Pixmap.h"

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom
};

// A picture with its transparency: width * height * 4 bytes, RGBA, rows top
// to bottom; alpha 255 is opaque.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // Loads an image file, recognising its format from the content.
    virtual bool load(const std::string& path, RgbImage& out) const = 0;
    // The image scaled to width x height with the toolkit's scaling.
    virtual RgbImage rescale(const RgbImage& image, int width, int height) const = 0;
    // Writes a picture; the format follows the path's extension.
    virtual bool save(const std::string& path, const Pixmap& picture) const = 0;

    // What Import works on: the picture of path, scaled down (proportions
    // kept) to fit 256 x 192 when it is larger. False when it cannot be read
    // or would scale to nothing. A codec that decodes elsewhere does all of
    // it there, in one request.
    virtual bool loadForImport(const std::string& path, RgbImage& out) const;

    // Every picture of a file as a viewer shows it, with its transparency: one
    // for a still picture, one per frame of an animation (each frame composed
    // over the ones before it). False when it cannot be read. The codec that
    // only has load gives its picture, opaque.
    virtual bool loadPictures(const std::string& path, std::vector<RgbaImage>& out) const;
    // The same, each picture larger than 256 x 192 scaled down to fit (as
    // scalePicture scales). A codec that decodes elsewhere does it all
    // there, so that a large photograph never travels whole.
    virtual bool loadPicturesForImport(const std::string& path,
                                       std::vector<RgbaImage>& out) const;

    // Writes a picture in which every pixel of colour key is transparent
    // (PNG and GIF hold that). False from a codec that cannot.
    virtual bool saveKeyed(const std::string& path, const Pixmap& picture, Rgb key) const;
    // Writes an animated GIF that shows pictures (all of one size) in turn,
    // each for delayMs milliseconds (rounded to the format's hundredths),
    // over and over; key, if any, transparent.
    virtual bool saveAnimation(const std::string& path, const std::vector<Pixmap>& pictures,
                               int delayMs, std::optional<Rgb> key) const;
    // The same with picture i shown for delaysMs[i] (one delay per picture).
    // A codec without its own gives one delay to all: it writes only when
    // every delay is the same.
    virtual bool saveTimedAnimation(const std::string& path, const std::vector<Pixmap>& pictures,
                                    const std::vector<int>& delaysMs,
                                    std::optional<Rgb> key) const;

    // Why the last load of a picture failed, as the user reads it after
    // "<path> is an invalid file: " ("truncated", "not a picture this program
    // reads", ...); "" when the codec does not say.
    virtual std::string lastFailure() const { return ""; }

    // While set (not null), a codec that decodes elsewhere reports its waits
    // to progress and gives up when progress asks it to stop.
    void reportTo(Progress* to) const { progress = to; }

protected:
    mutable Progress* progress = nullptr;
};

// True when image holds exactly width * height RGB pixels.
bool holdsWholeRgb(const RgbImage& image);
// True when image holds exactly width * height RGBA pixels.
bool holdsWholeRgba(const RgbaImage& image);

// The picture with every pixel opaque, and its colours without the alpha.
RgbaImage opaquePicture(const RgbImage& image);
RgbImage colourPart(const RgbaImage& image);
bool isOpaque(const RgbaImage& image);

// The picture scaled to width x height by codec's scaling (so that a picture
// scales exactly as Import always scaled it); the alpha is scaled the same
// way, apart, when there is any transparency. Empty when scaling fails.
RgbaImage scalePicture(const ImageCodec& codec, const RgbaImage& image, int width, int height);
