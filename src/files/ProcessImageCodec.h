#pragma once
// Image files decoded and encoded in a separate process, tilmora-image, so
// that no damaged picture can take the calling program down: a crash, a
// hang or garbage from the helper is an ordinary failure here.
#include <string>
#include <string_view>

#include "files/ImageCodec.h"

class ProcessImageCodec : public ImageCodec {
public:
    // helperPath names the tilmora-image program.
    explicit ProcessImageCodec(std::string helperPath);
    bool load(const std::string& path, RgbImage& out) const override;
    RgbImage rescale(const RgbImage& image, int width, int height) const override;
    bool save(const std::string& path, const Pixmap& picture) const override;

    const std::string& helper() const { return helperPath; }

private:
    std::string helperPath;
};

// The tilmora-image that belongs to the program at programPath (argv[0]):
// the one beside it.
std::string imageHelperPath(std::string_view programPath);
