// Image files (BMP, GIF, JPG, ...) are decoded and scaled by the codec and
// fitted to Spectrum cells here. The graphic is meant to be saved beside the
// image as a native file of the same base name.
#include "files/ImageImport.h"

#include <cstddef>

#include "files/FileNames.h"
#include "files/ImageFit.h"

namespace {

LoadResult failure(std::string text) {
    LoadResult r;
    r.error = std::move(text);
    return r;
}

}  // namespace

LoadResult importImageFile(const std::string& path, const ImageCodec* codec) {
    const std::string invalid = path + " is an invalid file!";
    RgbImage image;
    if (!codec || !codec->loadForImport(path, image) || image.width <= 0 || image.height <= 0 ||
        image.width > kMaxWidth || image.height > kMaxHeight || !holdsWholeRgb(image))
        return failure(invalid);

    LoadResult result;
    result.document = std::make_unique<Document>();
    Document& document = *result.document;
    document.firstFrame = importImage(image);
    document.layerCount = 1;
    document.frameCount = 1;
    document.modified = 0;
    document.name = graphicNameFromPath(path);
    document.path = (path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string()) + ".tlm";
    return result;
}
