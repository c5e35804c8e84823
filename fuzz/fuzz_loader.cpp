// libFuzzer target for the loader's dispatch (see fuzz/run): a file of
// fuzzer-chosen bytes and type is opened the way the editor opens one. The
// native and snapshot types go to their readers (with the loader's read
// limits), picture types to the image import through a codec that takes the
// file's first bytes for the size and the rest for the pixels, and any other
// type is refused; packed ones are unpacked first. Every failure is a message
// beginning with the path; every graphic is named after the file, carries its
// path and is unmodified.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "files/GraphicFiles.h"

namespace {

std::string folder;

std::vector<uint8_t> readAll(const std::string& path) {
    std::vector<uint8_t> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            out.insert(out.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return out;
}

// Width and height from the first four bytes, then the pixels, repeated to
// fill the picture; a file with fewer bytes than one in 64 of the picture's
// fails to decode. Pictures are mostly small (1-24 a side), which fit as they
// are and run fast; one in 512 is up to 1024 x 768 and is scaled (fitting a
// whole screen under the sanitizers costs as much as thousands of small ones).
class BytesCodec : public ImageCodec {
public:
    bool load(const std::string& path, RgbImage& out) const override {
        const std::vector<uint8_t> bytes = readAll(path);
        if (bytes.size() < 4) return false;
        const bool large = (bytes[1] & 0x1C) == 0x1C && (bytes[3] & 0xFC) == 0xFC;
        out.width = 1 + (large ? (bytes[0] | (bytes[1] & 3) << 8) : bytes[0] % 24);
        out.height = 1 + (large ? (bytes[2] | (bytes[3] & 3) << 8) % 768 : bytes[2] % 24);
        const size_t need = static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3;
        if (bytes.size() - 4 < need / 64) return false;
        const std::vector<uint8_t> pixels(bytes.begin() + 4, bytes.end());
        out.rgb.resize(need);
        for (size_t i = 0; i < need; ++i)
            out.rgb[i] = pixels.empty() ? 0 : pixels[i % pixels.size()];
        return true;
    }
    RgbImage rescale(const RgbImage& image, int width, int height) const override {
        RgbImage out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    out.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] =
                        image.rgb[(static_cast<size_t>(y * image.height / height) * image.width +
                                   x * image.width / width) *
                                      3 +
                                  c];
        return out;
    }
    bool save(const std::string&, const Pixmap&) const override { return false; }
};

// Packed snapshots and graphics (".zx0") are unpacked first, forward or
// backwards, and read as their ending before says.
const char* const kTypes[] = {"tlm", "TLM",     "Tlm",     "scr",     "SCR",
                              "png", "BMP",     "gif",     "jpg",     "txt",
                              "",    "tl",      "tlm.tmp", "scr.zx0", "tlm.zx0",
                              "SCR.ZX0", "bin.zx0", "zx0"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/tilmora-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    folder = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const std::string type = kTypes[in.number(0, sizeof kTypes / sizeof kTypes[0] - 1)];
    const std::string path = folder + "/graphic" + (type.empty() ? "" : "." + type);
    const std::vector<uint8_t> bytes = in.rest();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static const BytesCodec codec;
    const LoadResult result = loadGraphic(path, &codec);
    std::remove(path.c_str());

    std::string upper = path.substr(path.size() - 3);
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    if (!result.document) {
        FUZZ_CHECK(result.error.rfind(path + " ", 0) == 0);
        if (upper == "SCR") FUZZ_CHECK(bytes.size() > 6912);
        return 0;
    }
    FUZZ_CHECK(upper == "TLM" || upper == "SCR" || upper == "PNG" || upper == "BMP" ||
               upper == "GIF" || upper == "JPG" || (upper == "ZX0" && type.size() == 7));
    const Document& doc = *result.document;
    FUZZ_CHECK(doc.modified == 0 && !doc.name.empty());
    FUZZ_CHECK(doc.firstFrame && !doc.firstFrame->previews[0]);
    FUZZ_CHECK(doc.firstFrame->width <= 256 && doc.firstFrame->height <= 192);
    if (upper == "TLM" || upper == "SCR" || upper == "ZX0")
        FUZZ_CHECK(doc.path == path && doc.pathIsOwn);
    return 0;
}
