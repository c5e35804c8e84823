// Opening and saving whole graphics: choosing the format by the path's last
// three letters, reading the file into memory, and replacing files safely.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/ByteOrder.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"
#include "files/ImageFit.h"

const char* const kFileWarningCaption = "Warning!";

namespace {

constexpr size_t kNativeReadLimit = 45000;
constexpr size_t kScreenReadLimit = 6913;  // one more than a screen, to spot bigger files

LoadResult failure(std::string text) {
    LoadResult r;
    r.error = std::move(text);
    return r;
}

// Image files (BMP, GIF, JPG, ...) are decoded and scaled by the codec and
// fitted to Spectrum cells here. The graphic is meant to be saved beside the
// image as a native file of the same base name.
LoadResult loadImage(const std::string& path, const ImageCodec* codec) {
    const std::string invalid = path + " is an invalid file!";
    RgbImage image;
    if (!codec || !codec->load(path, image) || image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
        return failure(invalid);
    const FittedSize size = fittedSize(image.width, image.height);
    // A picture so long and thin that a side would shrink to nothing is refused.
    if (size.width <= 0 || size.height <= 0) return failure(invalid);
    if (size.rescale) {
        image = codec->rescale(image, size.width, size.height);
        if (image.width != size.width || image.height != size.height ||
            image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
            return failure(invalid);
    }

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

bool isImageType(const std::string& ext) {
    static const char* const kTypes[] = {"BMP", "GIF", "JPG", "PNG", "PCX", "TIF", "IFF", "XPM"};
    for (const char* t : kTypes)
        if (ext == t) return true;
    return false;
}

// Reads at most limit bytes of an open file; false on a read error.
bool readUpTo(std::FILE* file, size_t limit, std::vector<uint8_t>& out) {
    out.resize(limit);
    const size_t got = std::fread(out.data(), 1, limit, file);
    out.resize(got);
    return !std::ferror(file);
}

std::string errnoText(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// Mode for a new file: the replaced file's, or what the umask allows.
mode_t modeForNewFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

LoadResult loadGraphic(const std::string& path, const ImageCodec* codec) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    struct stat st;
    if (file && (::fstat(::fileno(file), &st) != 0 || S_ISDIR(st.st_mode))) {
        std::fclose(file);
        file = nullptr;
    }
    if (!file) return failure(path + " doesn't exist!");

    const std::string ext = upperExtension(path);
    size_t limit = 0;
    if (ext == "TLM") limit = kNativeReadLimit;
    else if (ext == "SCR") limit = kScreenReadLimit;

    std::vector<uint8_t> bytes;
    const bool readOk = limit == 0 || readUpTo(file, limit, bytes);
    std::fclose(file);
    if (!readOk) return failure(path + " doesn't exist!");

    if (isImageType(ext)) return loadImage(path, codec);

    LoadResult result;
    if (ext == "TLM") result = readNative(path, bytes);
    else if (ext == "SCR") result = readScreen(path, bytes);
    else return failure(path + " is an invalid file!");

    if (result.document) {
        result.document->name = graphicNameFromPath(path);
        result.document->path = path;
        result.document->modified = 0;
    }
    return result;
}

std::string saveGraphic(Document& document, const std::string& path) {
    if (!document.firstFrame) return path + " can't be saved: the graphic has no frame.";

    if (upperExtension(path) == "SCR") {
        const Layer& first = *document.firstFrame;
        if (first.width != 256 || first.height != 192)
            return path + " can't be saved as a screen snapshot: only 256x192 graphics fit a screen.";
        const std::string why = writeFileReplacing(path, writeScreen(document));
        if (!why.empty()) return path + " can't be saved: " + why;
        document.modified = 0;
        return "";
    }

    const std::vector<uint8_t> bytes = writeNative(document);
    const std::string why = writeFileReplacing(path, bytes);
    if (!why.empty()) return path + " can't be saved: " + why;
    // The header holds what was written; keep it on the first frame as well.
    document.firstFrame->planes = static_cast<int>(readLe16(&bytes[6]));
    document.firstFrame->lastFrame = static_cast<int>(readLe16(&bytes[8]));
    document.name = graphicNameFromPath(path);
    document.modified = 0;
    return "";
}

std::string writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a folder.";

    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return errnoText("can't create a temporary file beside it", errno) + ".";

    auto abandon = [&](const char* what, int error) {
        ::unlink(temp.c_str());
        return errnoText(what, error) + ".";
    };

    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return abandon("writing failed", error);
        }
        done += static_cast<size_t>(n);
    }
    if (::fchmod(fd, modeForNewFile(path)) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon("can't set the file's permissions", error);
    }
    if (::close(fd) != 0) return abandon("writing failed", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("can't replace the file", errno);
    return "";
}
