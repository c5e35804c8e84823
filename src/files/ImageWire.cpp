/*
 * Turns pictures, requests to a helper and failure reports into flat byte messages, and such bytes
 * back into values. The writers copy sizes and contents as given; the readers compare tag, sizes
 * and length with the bytes at hand before copying pixels, and give nothing at the first mismatch,
 * never a partial result. A request has no tag: requestWordsSize takes its header first, then
 * requestWords splits the body that follows. A failure's text is cleaned on writing and checked
 * again on reading, before failureReason puts it into a sentence.
 */
#include "files/ImageWire.h"

#include <cstring>

namespace {

// Four characters without a terminating NUL, so the tags are copied and compared with memcpy and
// memcmp over 4 bytes, not as C strings.
constexpr char kMagic[4] = {'T', 'R', 'G', 'B'};
constexpr char kMagicRgba[4] = {'T', 'R', 'G', 'A'};

// Lowest byte first whatever the machine's own byte order: 0x01020304 is stored as 04 03 02 01.
// The caller provides four writable bytes.
void putU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t getU32(const uint8_t* p) {
    // Each byte is widened before its shift; left as a promoted int, a byte of 0x80 or more
    // shifted by 24 would reach the sign bit. Reading bytewise also lets p be unaligned.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

// Expects image.rgb to hold width * height * 3 bytes. The header is written from width and height
// alone, so with any other amount readRgbMessage refuses the result.
std::vector<uint8_t> rgbMessage(const RgbImage& image) {
    std::vector<uint8_t> out(kRgbMessageHeaderBytes + image.rgb.size());
    std::memcpy(out.data(), kMagic, 4);
    putU32(out.data() + 4, static_cast<uint32_t>(image.width));
    putU32(out.data() + 8, static_cast<uint32_t>(image.height));
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!image.rgb.empty())
        std::memcpy(out.data() + kRgbMessageHeaderBytes, image.rgb.data(), image.rgb.size());
    return out;
}

std::optional<RgbImage> readRgbMessage(const std::vector<uint8_t>& bytes, int maxWidth,
                                       int maxHeight) {
    // The length is tested first, so that the tag and both sizes can be read without running past
    // the end.
    if (bytes.size() < kRgbMessageHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return std::nullopt;
    const uint32_t width = getU32(bytes.data() + 4);
    const uint32_t height = getU32(bytes.data() + 8);
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxWidth) ||
        height > static_cast<uint32_t>(maxHeight))
        return std::nullopt;
    // Computed in size_t and only after both sides are bounded. The length must then match
    // exactly: a 2 x 1 picture takes 12 + 6 = 18 bytes, and 17 or 19 are refused.
    const std::size_t pixels = std::size_t{width} * height * 3;
    if (bytes.size() != kRgbMessageHeaderBytes + pixels) return std::nullopt;
    RgbImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.assign(bytes.begin() + kRgbMessageHeaderBytes, bytes.end());
    return image;
}

// Walks the messages with at on the start of the next one. The first picture sets the size for the
// rest, and one bad message discards those already read. A further message once maxCount pictures
// are held is also a refusal, not a cut.
std::optional<std::vector<RgbImage>> readRgbMessages(const std::vector<uint8_t>& bytes,
                                                     std::size_t maxCount) {
    std::vector<RgbImage> images;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (images.size() == maxCount || bytes.size() - at < kRgbMessageHeaderBytes ||
            std::memcmp(bytes.data() + at, kMagic, 4) != 0)
            return std::nullopt;
        const uint32_t width = getU32(bytes.data() + at + 4);
        const uint32_t height = getU32(bytes.data() + at + 8);
        if (width == 0 || height == 0 || width > static_cast<uint32_t>(kMaxPictureSide) ||
            height > static_cast<uint32_t>(kMaxPictureSide))
            return std::nullopt;
        if (!images.empty() && (static_cast<int>(width) != images[0].width ||
                                static_cast<int>(height) != images[0].height))
            return std::nullopt;
        const std::size_t pixels = std::size_t{width} * height * 3;
        const std::size_t start = at + kRgbMessageHeaderBytes;
        // Subtracting from the size avoids an overflowing sum, and start cannot exceed the size
        // because a whole header was found above.
        if (bytes.size() - start < pixels) return std::nullopt;
        RgbImage image;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                         bytes.begin() + static_cast<std::ptrdiff_t>(start + pixels));
        images.push_back(std::move(image));
        at = start + pixels;
    }
    // Empty input never enters the loop and counts as a failure, not as zero pictures.
    if (images.empty()) return std::nullopt;
    return images;
}

std::vector<uint8_t> rgbaMessage(const RgbaImage& image) {
    std::vector<uint8_t> out(kRgbMessageHeaderBytes + image.rgba.size());
    std::memcpy(out.data(), kMagicRgba, 4);
    putU32(out.data() + 4, static_cast<uint32_t>(image.width));
    putU32(out.data() + 8, static_cast<uint32_t>(image.height));
    if (!image.rgba.empty())
        std::memcpy(out.data() + kRgbMessageHeaderBytes, image.rgba.data(), image.rgba.size());
    return out;
}

// The sides are bounded before they are multiplied, so even 16384 * 16384 * 256 fits the 64-bit
// product. The total allowed is 16776448 pixels: three frames of 2048 x 2048 (12582912) pass, four
// (16777216) do not.
bool picturesWithinLimits(std::size_t count, long long width, long long height) {
    if (count == 0 || count > kMaxPictureFrames || width <= 0 || height <= 0 ||
        width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    return static_cast<unsigned long long>(width * height) * count <= kMaxPicturesPixels;
}

std::optional<std::vector<RgbaImage>> readRgbaMessages(const std::vector<uint8_t>& bytes) {
    std::vector<RgbaImage> images;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kRgbMessageHeaderBytes ||
            std::memcmp(bytes.data() + at, kMagicRgba, 4) != 0)
            return std::nullopt;
        const uint32_t width = getU32(bytes.data() + at + 4);
        const uint32_t height = getU32(bytes.data() + at + 8);
        // Counts the picture about to be read as well. Together with the equal-size test below,
        // this bounds the pixels of all pictures so far, before any of this one are copied. It
        // also keeps the sides small enough for the casts to int.
        if (!picturesWithinLimits(images.size() + 1, width, height)) return std::nullopt;
        if (!images.empty() && (static_cast<int>(width) != images[0].width ||
                                static_cast<int>(height) != images[0].height))
            return std::nullopt;
        const std::size_t bytesOfPixels = std::size_t{width} * height * 4;
        const std::size_t start = at + kRgbMessageHeaderBytes;
        if (bytes.size() - start < bytesOfPixels) return std::nullopt;
        RgbaImage image;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.rgba.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                          bytes.begin() + static_cast<std::ptrdiff_t>(start + bytesOfPixels));
        images.push_back(std::move(image));
        at = start + bytesOfPixels;
    }
    if (images.empty()) return std::nullopt;
    return images;
}

// The words "ab" and "c" give the size 5, then a, b, NUL, c, NUL. Words must be non-empty and hold
// no NUL, since requestWords refuses an empty word and would split one at a NUL.
std::vector<uint8_t> requestMessage(const std::vector<std::string>& words) {
    std::size_t size = 0;
    for (const std::string& word : words) size += word.size() + 1;
    std::vector<uint8_t> message;
    message.reserve(kRequestHeaderBytes + size);
    for (std::size_t i = 0; i < kRequestHeaderBytes; ++i)
        message.push_back(static_cast<uint8_t>(size >> (8 * i)));
    for (const std::string& word : words) {
        for (char c : word) message.push_back(static_cast<uint8_t>(c));
        message.push_back(0);
    }
    return message;
}

// header must point to at least kRequestHeaderBytes bytes. A size of 0, which an empty list of
// words produces, is refused as well as one above kMaxRequestBytes.
std::optional<std::size_t> requestWordsSize(const uint8_t* header) {
    std::size_t size = 0;
    for (std::size_t i = 0; i < kRequestHeaderBytes; ++i) size |= std::size_t{header[i]} << (8 * i);
    if (size == 0 || size > kMaxRequestBytes) return std::nullopt;
    return size;
}

std::optional<std::vector<std::string>> requestWords(const std::vector<uint8_t>& body) {
    // A final NUL guarantees that the loop closes its last word, so nothing unfinished is left
    // over after it.
    if (body.empty() || body.back() != 0) return std::nullopt;
    std::vector<std::string> words;
    std::string word;
    for (uint8_t c : body) {
        if (c != 0) {
            word += static_cast<char>(c);
            continue;
        }
        if (word.empty()) return std::nullopt;
        words.push_back(std::move(word));
        // A moved-from string has no specified content, so it is emptied before the next word is
        // gathered.
        word.clear();
    }
    return words;
}

namespace {
constexpr char kMagicFailure[4] = {'T', 'E', 'R', 'R'};

bool plainByte(uint8_t c) { return c >= 0x20 && c <= 0x7E; }
}  // namespace

// Tabs, line breaks and each byte of a non-ASCII character become spaces, and a space is kept only
// after a non-space: "\tbad\n\nfile " becomes "bad file".
std::string plainFailureText(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const char c = plainByte(static_cast<uint8_t>(ch)) ? ch : ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    // The cut comes before the trailing spaces are removed, because it can itself leave a space at
    // the end.
    if (out.size() > kMaxFailureTextBytes) out.resize(kMaxFailureTextBytes);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<uint8_t> failureMessage(const PictureFailure& failure) {
    // Cleaned before the buffer is sized, so that the length field counts the bytes really sent
    // and stays within what readFailureMessage accepts.
    const std::string text = plainFailureText(failure.text);
    std::vector<uint8_t> out(kFailureHeaderBytes + text.size());
    std::memcpy(out.data(), kMagicFailure, 4);
    putU32(out.data() + 4, static_cast<uint32_t>(failure.kind));
    putU32(out.data() + 8, failure.width);
    putU32(out.data() + 12, failure.height);
    putU32(out.data() + 16, static_cast<uint32_t>(text.size()));
    std::memcpy(out.data() + kFailureHeaderBytes, text.data(), text.size());
    return out;
}

std::optional<PictureFailure> readFailureMessage(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kFailureHeaderBytes || std::memcmp(bytes.data(), kMagicFailure, 4) != 0)
        return std::nullopt;
    const uint32_t kind = getU32(bytes.data() + 4);
    const uint32_t length = getU32(bytes.data() + 16);
    // The range must follow the enumerators of PictureFailure::Kind: a kind added there without
    // raising the 7 would be refused here. It also makes the cast below yield a named kind.
    if (kind < 1 || kind > 7 || length > kMaxFailureTextBytes ||
        bytes.size() != kFailureHeaderBytes + length)
        return std::nullopt;
    PictureFailure failure;
    failure.kind = static_cast<PictureFailure::Kind>(kind);
    failure.width = getU32(bytes.data() + 8);
    failure.height = getU32(bytes.data() + 12);
    for (std::size_t i = kFailureHeaderBytes; i < bytes.size(); ++i) {
        // Checked again rather than relying on the sender having used plainFailureText; one
        // unprintable byte refuses the whole message.
        if (!plainByte(bytes[i])) return std::nullopt;
        failure.text += static_cast<char>(bytes[i]);
    }
    return failure;
}

std::string failureReason(const PictureFailure& failure) {
    // Only TooLarge and TooManyPixels use this; for the other kinds the width and height carry no
    // meaning in the sentence.
    const std::string size =
        std::to_string(failure.width) + " \u00d7 " + std::to_string(failure.height) + " pixels";
    switch (failure.kind) {
        case PictureFailure::Kind::Unreadable: return "it cannot be read";
        case PictureFailure::Kind::FileTooLarge:
            return "the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB";
        case PictureFailure::Kind::TooLarge:
            return size + " is beyond the " + std::to_string(kMaxPictureSide) + "-pixel limit";
        case PictureFailure::Kind::NotAPicture: return "not a picture this program reads";
        case PictureFailure::Kind::Truncated: return "truncated";
        case PictureFailure::Kind::TooManyPixels:
            return size + " is more than the " + std::to_string(kMaxPicturesPixels) +
                   " pixels a picture may have in all";
        // Leaves the switch for the return below, which adds the decoder's own words when there
        // are any.
        case PictureFailure::Kind::DecoderStopped: break;
    }
    return failure.text.empty() ? "the decoder stopped" : "the decoder stopped: " + failure.text;
}
