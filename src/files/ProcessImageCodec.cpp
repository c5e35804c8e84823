#include "files/ProcessImageCodec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "files/FileReplacing.h"
#include "files/ImageWire.h"
#include "files/ProgramPath.h"
#include "model/Layer.h"

namespace {

// The helper's requests, in its command-line words.
constexpr const char* kDecode = "decode";  // decode PATH -> picture
constexpr const char* kImport = "import";  // import PATH -> picture fitted for import
constexpr const char* kScale = "scale";    // scale W H, picture in -> picture
constexpr const char* kEncode = "encode";  // encode PATH, picture in -> file bytes

RgbImage rgbOf(const Pixmap& picture) {
    RgbImage image;
    image.width = picture.width();
    image.height = picture.height();
    image.rgb.assign(picture.data(),
                     picture.data() + static_cast<std::size_t>(image.width) * image.height * 3);
    return image;
}

bool isExecutable(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

ProcessImageCodec::ProcessImageCodec(std::string helper, ChildLimits childLimits)
    : helperPath(std::move(helper)), limits(childLimits) {}

bool ProcessImageCodec::load(const std::string& path, RgbImage& out) const {
    const ChildResult r = runChild(helperPath, {kDecode, path}, {}, limits);
    if (!r.exitedZero) return false;
    auto image = readRgbMessage(r.output);
    if (!image) return false;
    out = std::move(*image);
    return true;
}

bool ProcessImageCodec::loadForImport(const std::string& path, RgbImage& out) const {
    const ChildResult r = runChild(helperPath, {kImport, path}, {}, limits);
    if (!r.exitedZero) return false;
    auto image = readRgbMessage(r.output, kMaxWidth, kMaxHeight);
    if (!image) return false;
    out = std::move(*image);
    return true;
}

RgbImage ProcessImageCodec::rescale(const RgbImage& image, int width, int height) const {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        image.width <= 0 || image.height <= 0 || !holdsWholeRgb(image))
        return RgbImage{};
    const ChildResult r =
        runChild(helperPath, {kScale, std::to_string(width), std::to_string(height)},
                 rgbMessage(image), limits);
    if (!r.exitedZero) return RgbImage{};
    auto scaled = readRgbMessage(r.output, width, height);
    if (!scaled || scaled->width != width || scaled->height != height) return RgbImage{};
    return std::move(*scaled);
}

bool ProcessImageCodec::encode(const std::string& path, const Pixmap& picture,
                               std::vector<uint8_t>& out) const {
    if (picture.width() <= 0 || picture.height() <= 0) return false;
    ChildResult r = runChild(helperPath, {kEncode, path}, rgbMessage(rgbOf(picture)), limits);
    if (!r.exitedZero || r.output.empty()) return false;
    out = std::move(r.output);
    return true;
}

bool ProcessImageCodec::save(const std::string& path, const Pixmap& picture) const {
    std::vector<uint8_t> bytes;
    return encode(path, picture, bytes) && writeFileReplacing(path, bytes).empty();
}

std::string imageHelperPath(std::string_view programPath) {
    const std::string program(programPath.empty() ? runningProgramPath("") : programPath);
    const std::size_t slash = program.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    const std::string beside = folder + "tilmora-image";
    if (isExecutable(beside)) return beside;
    const std::string installed = folder + "../libexec/tilmora/tilmora-image";
    if (isExecutable(installed)) return installed;
    return beside;
}
