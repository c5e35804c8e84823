#pragma once
// Turning pictures into a graphic by one of several methods. Every method
// chooses per cell a paper, an ink and a brightness and then the pixels;
// they differ in how the pixels between the two colours are decided.
//
// Three things hold whatever the method:
// - transparency (alpha below half, or the key colour) becomes the mask:
//   mask 1 (background) and paper;
// - flat art comes in exactly: in a picture whose pixels are all Spectrum
//   colours (within a small tolerance, either brightness), a cell of at most
//   two of them is taken as it is, the higher colour ink, the lower paper;
// - then each colour gets one bit across the graphic where its cells allow
//   it (files/ColourRoles.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/ImageCodec.h"
#include "files/Progress.h"
#include "model/Document.h"

enum class FitMethod { Spectrum, None, Ordered4, Ordered8, FloydSteinberg, Atkinson };
constexpr int kFitMethodCount = 6;

// The method's word on the command line and in Tilmora.ini
// ("spectrum", "none", "ordered4", "ordered8", "floyd-steinberg", "atkinson").
const char* fitMethodWord(FitMethod method);
std::optional<FitMethod> fitMethodFromWord(const std::string& word);
// The method as the Import dialog names it.
const char* fitMethodLabel(FitMethod method);

// Brightness, contrast and saturation are percentages, 100 leaving the
// picture as it is (0 to kMaxAdjustPercent).
constexpr int kMaxAdjustPercent = 200;

struct FitOptions {
    FitMethod method = FitMethod::Spectrum;
    int brightness = 100;
    int contrast = 100;
    int saturation = 100;
    std::optional<Rgb> key;  // pixels of exactly this colour are transparent

    bool operator==(const FitOptions& o) const {
        return method == o.method && brightness == o.brightness && contrast == o.contrast &&
               saturation == o.saturation && key == o.key;
    }
};

// The colour of a pixel after brightness, contrast and saturation.
Rgb adjustedColour(Rgb colour, const FitOptions& options);

// True when the pixel is transparent under options.
inline bool transparentPixel(const uint8_t* rgba, const FitOptions& options) {
    return rgba[3] < 128 ||
           (options.key && rgba[0] == options.key->r && rgba[1] == options.key->g &&
            rgba[2] == options.key->b);
}

// The Spectrum colour (bright * 8 + colour, black always 0) a pixel shows,
// or -1 when it is none of them.
int spectrumColourOf(Rgb colour);

// One frame fitted: a new frame Layer of the picture's size (1 x 1 to
// 256 x 192), with a mask plane when withMask.
std::unique_ptr<Layer> fitPicture(const RgbaImage& picture, const FitOptions& options,
                                  bool withMask);

// True when any pixel of the pictures is transparent under options.
bool anyTransparent(const std::vector<RgbaImage>& pictures, const FitOptions& options);

// A new graphic of the pictures (one size, 1 to 32 of them), one frame each,
// with a mask when any of them has transparency. Name and path are left empty.
// Each frame is reported to progress (when given) before it is fitted, and
// the end; null when progress asks to stop.
std::unique_ptr<Document> fitGraphic(const std::vector<RgbaImage>& pictures,
                                     const FitOptions& options, Progress* progress = nullptr);
