// tilmora-image: decodes and encodes picture files for Tilmora's programs, in
// a process of its own, so that a damaged picture that crashes or hangs the
// toolkit's decoders harms nothing but this process. It runs under limits
// set before it reads anything (address space, CPU time, no core file),
// refuses absurd files before decoding, and never initialises a window
// system. It reads pictures and writes nothing but its standard output.
// Once it has read what a request needs, it enters its sandbox
// (files/HelperSandbox.h) before it decodes or encodes a single byte.
//
//   tilmora-image decode PATH      the picture, as it is
//   tilmora-image import PATH      the picture scaled to fit 256 x 192, as Import uses it
//   tilmora-image pictures PATH    every picture of the file with its transparency (the
//                                  frames of an animated GIF, composed), as "TRGA" messages
//   tilmora-image import-pictures PATH  the same, each scaled to fit 256 x 192
//   tilmora-image scale W H        the picture on standard input, scaled to W x H
//   tilmora-image encode PATH [KEY]  the picture on standard input, encoded as PATH would
//                                  hold it (format from its extension); PATH is not written.
//                                  KEY (RRGGBB): pixels of that colour are transparent
//   tilmora-image encode-gif DELAY_MS PATH [KEY]
//                                  the pictures on standard input (one after another, one
//                                  size), as an animated GIF showing each DELAY_MS
//   tilmora-image wait             loads, then reads one of the requests above from standard
//                                  input (framed as files/ImageWire.h says) and answers it:
//                                  a helper started ahead of the picture it will be given
//   tilmora-image --version        its version, and whether it is built with its sandbox
//
// Pictures travel in the "TRGB" form of files/ImageWire.h. Exit status 0 means
// the output is complete; a picture that cannot be decoded is answered with
// the reason, a "TERR" message, and exit status 1.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/debug.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TilmoraVersion.h"
#include "files/HelperSandbox.h"
#include "files/ImageWire.h"
#include "files/PictureHeader.h"
#include "files/ProcessImageCodec.h"
#include "files/ui/WxImageCodec.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;  // the sanitizer reserves terabytes up front
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

void setLimits() {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit cpu{5, 6};  // seconds: SIGXCPU at 5, SIGKILL at 6
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (kLimitAddressSpace) {
        const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &memory);
    }
}

// Only the handlers of the formats Import offers: content sniffing must not
// reach any other decoder.
void registerHandlers() {
    wxImage::AddHandler(new wxBMPHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxImage::AddHandler(new wxPCXHandler);
    wxImage::AddHandler(new wxTIFFHandler);
    wxImage::AddHandler(new wxIFFHandler);
    wxImage::AddHandler(new wxXPMHandler);
}

bool writeAll(const std::vector<uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(std::vector<uint8_t>& bytes, std::size_t limit) {
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (bytes.size() + static_cast<std::size_t>(n) > limit) return false;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

// A picture file the decoders may see, read whole: not too big, and not
// declaring a picture larger than any sensible one. When it is not, why.
struct PictureFile {
    std::vector<uint8_t> bytes;
    std::optional<PictureFailure> failure;
};

PictureFile readPictureFile(const std::string& path) {
    PictureFile file;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        file.failure = PictureFailure{PictureFailure::Kind::Unreadable, 0, 0, {}};
        return file;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxPictureFileBytes) {
        file.failure = PictureFailure{PictureFailure::Kind::FileTooLarge, 0, 0, {}};
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    file.bytes.resize(static_cast<std::size_t>(st.st_size));
    in.read(reinterpret_cast<char*>(file.bytes.data()),
            static_cast<std::streamsize>(file.bytes.size()));
    file.bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (!in && !in.eof()) file.failure = PictureFailure{PictureFailure::Kind::Unreadable, 0, 0, {}};
    const auto size =
        declaredPictureSize(file.bytes.data(), std::min<std::size_t>(file.bytes.size(), 65536));
    if (size && (size->width > kMaxPictureSide || size->height > kMaxPictureSide))
        file.failure = PictureFailure{PictureFailure::Kind::TooLarge,
                                      static_cast<uint32_t>(std::min<long long>(size->width, UINT32_MAX)),
                                      static_cast<uint32_t>(std::min<long long>(size->height, UINT32_MAX)),
                                      {}};
    return file;
}

// Why the decoders refused a file that was read: no decoder knows it, it is
// cut short, too many pixels to answer with, or what the decoder said.
PictureFailure whyRefused(const WxImageCodec& codec, const std::vector<uint8_t>& file,
                          bool whole) {
    PictureFailure failure;
    if (!WxImageCodec::knownPicture(file)) {
        failure.kind = PictureFailure::Kind::NotAPicture;
        return failure;
    }
    if (pictureEndsEarly(file.data(), file.size())) {
        failure.kind = PictureFailure::Kind::Truncated;
        return failure;
    }
    const auto size = declaredPictureSize(file.data(), std::min<std::size_t>(file.size(), 65536));
    if (whole && size && !picturesWithinLimits(1, size->width, size->height)) {
        failure.kind = PictureFailure::Kind::TooManyPixels;
        failure.width = static_cast<uint32_t>(size->width);
        failure.height = static_cast<uint32_t>(size->height);
        return failure;
    }
    failure.text = codec.decoderWords();
    return failure;
}

// A failed decode answers with its reason (and exit status 1).
int refuse(const PictureFailure& failure) {
    writeAll(failureMessage(failure));
    return 1;
}

int decode(const WxImageCodec& codec, const PictureFile& file, bool forImport) {
    if (file.failure) return refuse(*file.failure);
    RgbImage image;
    const bool ok =
        forImport ? codec.decodeForImport(file.bytes, image) : codec.decode(file.bytes, image);
    if (!ok) return refuse(whyRefused(codec, file.bytes, !forImport));
    return writeAll(rgbMessage(image)) ? 0 : 1;
}

int decodePictures(const WxImageCodec& codec, const PictureFile& file, bool forImport) {
    if (file.failure) return refuse(*file.failure);
    // A picture too large to answer with whole is refused before it is
    // decoded: decoding a large photograph for nothing takes seconds.
    const auto size =
        declaredPictureSize(file.bytes.data(), std::min<std::size_t>(file.bytes.size(), 65536));
    if (!forImport && size && !picturesWithinLimits(1, size->width, size->height))
        return refuse({PictureFailure::Kind::TooManyPixels, static_cast<uint32_t>(size->width),
                       static_cast<uint32_t>(size->height), {}});
    std::vector<RgbaImage> pictures;
    if (!(forImport ? codec.decodePicturesForImport(file.bytes, pictures)
                    : codec.decodePictures(file.bytes, pictures)))
        return refuse(whyRefused(codec, file.bytes, !forImport));
    std::vector<uint8_t> bytes;
    for (const RgbaImage& picture : pictures) {
        const std::vector<uint8_t> message = rgbaMessage(picture);
        bytes.insert(bytes.end(), message.begin(), message.end());
    }
    return writeAll(bytes) ? 0 : 1;
}

// The one picture on standard input.
std::optional<RgbImage> readPicture() {
    std::vector<uint8_t> input;
    if (!readAll(input,
                 kRgbMessageHeaderBytes + std::size_t{kMaxPictureSide} * kMaxPictureSide * 3))
        return std::nullopt;
    return readRgbMessage(input);
}

int scale(const WxImageCodec& codec, const char* widthText, const char* heightText) {
    const int width = std::atoi(widthText);
    const int height = std::atoi(heightText);
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return 2;
    const auto image = readPicture();
    if (!image) return 1;
    const RgbImage scaled = codec.rescale(*image, width, height);
    if (scaled.width != width || scaled.height != height) return 1;
    return writeAll(rgbMessage(scaled)) ? 0 : 1;
}

int encode(const WxImageCodec& codec, const std::string& path, const char* keyWord) {
    std::optional<Rgb> key;
    if (keyWord && !(key = colourFromWord(keyWord))) return 2;
    const auto image = readPicture();
    if (!image) return 1;
    std::vector<uint8_t> bytes;
    if (!codec.encode(path, *image, key, bytes)) return 1;
    return writeAll(bytes) ? 0 : 1;
}

int encodeGif(const WxImageCodec& codec, const char* delayText, const char* keyWord) {
    const int delay = std::atoi(delayText);
    if (delay < 0 || delay > 655350) return 2;  // GIF delays are 16-bit hundredths
    std::optional<Rgb> key;
    if (keyWord && !(key = colourFromWord(keyWord))) return 2;
    // The frames of the largest graphic, at the largest preview zoom, fit easily.
    std::vector<uint8_t> input;
    if (!readAll(input,
                 kMaxAnimationPictures * (kRgbMessageHeaderBytes + std::size_t{2048} * 2048 * 3)))
        return 1;
    const auto images = readRgbMessages(input, kMaxAnimationPictures);
    if (!images) return 1;
    std::vector<uint8_t> bytes;
    if (!codec.encodeAnimation(*images, delay, key, bytes)) return 1;
    return writeAll(bytes) ? 0 : 1;
}

int usage() {
    std::fputs(
        "usage: tilmora-image decode|import|pictures|import-pictures PATH | scale W H | encode PATH [RRGGBB]\n"
        "       tilmora-image encode-gif DELAY_MS PATH [RRGGBB] | wait\n",
        stderr);
    return 2;
}

bool knownRequest(const std::vector<std::string>& words) {
    const std::size_t n = words.size();
    const std::string request = n > 0 ? words[0] : "";
    return (n == 2 && (request == "decode" || request == "import" || request == "pictures" ||
                     request == "import-pictures" || request == "encode")) ||
           (n == 3 && (request == "scale" || request == "encode")) ||
           ((n == 3 || n == 4) && request == "encode-gif");
}

bool readExactly(uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(0, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The request a waiting helper is given; only its own framing is read, so
// that the request's input follows on standard input.
std::optional<std::vector<std::string>> readRequest() {
    uint8_t header[kRequestHeaderBytes];
    if (!readExactly(header, sizeof header)) return std::nullopt;
    const auto size = requestWordsSize(header);
    if (!size) return std::nullopt;
    std::vector<uint8_t> body(*size);
    if (!readExactly(body.data(), body.size())) return std::nullopt;
    return requestWords(body);
}

// file: the picture file of a decode or import request, read beforehand.
int serve(const WxImageCodec& codec, const std::vector<std::string>& words,
          const PictureFile& file) {
    const std::string& request = words[0];
    const char* key = nullptr;
    if (request == "decode") return decode(codec, file, false);
    if (request == "import") return decode(codec, file, true);
    if (request == "pictures") return decodePictures(codec, file, false);
    if (request == "import-pictures") return decodePictures(codec, file, true);
    if (request == "scale") return scale(codec, words[1].c_str(), words[2].c_str());
    if (request == "encode-gif") {
        if (words.size() == 4) key = words[3].c_str();
        return encodeGif(codec, words[1].c_str(), key);
    }
    if (words.size() == 3) key = words[2].c_str();
    return encode(codec, words[1], key);
}

}  // namespace

int main(int argc, char** argv) {
    setLimits();
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() == 1 && words[0] == "--version") {
        std::printf("tilmora-image %s\n%s\n", TILMORA_VERSION_TEXT, kHelperSandboxText);
        return 0;
    }
    const bool waiting = words.size() == 1 && words[0] == "wait";
    if (!waiting && !knownRequest(words)) return usage();

    wxInitializer toolkit;  // the base library only: no display, no GTK
    if (!toolkit.IsOk()) return 1;
    wxLog::EnableLogging(false);
    // A failed assertion in the toolkit's decoders goes on, unreported: its
    // report (a stack trace, which starts a program to name the lines) is
    // nothing the sandbox allows, nor anyone reads (standard error is null).
    wxSetAssertHandler(nullptr);
    registerHandlers();
    const WxImageCodec codec;

    if (waiting) {
        auto request = readRequest();
        if (!request || !knownRequest(*request)) return 2;
        words = std::move(*request);
    }
    // The picture file is read now: in the sandbox no file can be opened.
    // Input on standard input is read there, from the pipe.
    PictureFile file;
    if (words[0] == "decode" || words[0] == "import" || words[0] == "pictures" ||
        words[0] == "import-pictures")
        file = readPictureFile(words[1]);
    if (!enterHelperSandbox()) return 1;
    // Ended at once when answered: the toolkit's clean-up (of modules this
    // process never used) would run in the sandbox for nothing.
    ::_exit(serve(codec, words, file));
}
