/*
 * Finds the width and height a picture file states, by matching its opening bytes and stepping
 * through its headers or chunks, and tells whether a whole file stops short. declaredPictureSize
 * wraps the bytes in a Bytes view and hands it to one format reader after another until one
 * answers; a reader that does not know the bytes, or runs out of them, gives nothing.
 * pictureEndsEarly uses the same view but tests the signatures itself. Nothing is kept between
 * calls.
 */
#include "files/PictureHeader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// A view of bytes owned by the caller. The number readers and operator[] check nothing, so has()
// must first cover the bytes they read.
class Bytes {
public:
    Bytes(const uint8_t* d, std::size_t n) : data(d), size(n) {}
    // Compares by subtraction because at + n could wrap round for a huge n taken from a file.
    bool has(std::size_t at, std::size_t n) const { return at <= size && n <= size - at; }
    bool startsWith(std::size_t at, const char* text) const {
        const std::size_t n = std::strlen(text);
        return has(at, n) && std::memcmp(data + at, text, n) == 0;
    }
    uint32_t be16(std::size_t at) const { return uint32_t{data[at]} << 8 | data[at + 1]; }
    uint32_t le16(std::size_t at) const { return uint32_t{data[at + 1]} << 8 | data[at]; }
    uint32_t be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }
    uint32_t le32(std::size_t at) const { return le16(at + 2) << 16 | le16(at); }
    uint8_t operator[](std::size_t at) const { return data[at]; }

    const uint8_t* data;
    std::size_t size;
};

std::optional<DeclaredSize> png(const Bytes& b) {
    if (!b.startsWith(0, "\x89PNG\r\n\x1a\n") || !b.startsWith(12, "IHDR") || !b.has(16, 8))
        return std::nullopt;
    return DeclaredSize{b.be32(16), b.be32(20)};
}

std::optional<DeclaredSize> gif(const Bytes& b) {
    if (!(b.startsWith(0, "GIF87a") || b.startsWith(0, "GIF89a")) || !b.has(6, 4))
        return std::nullopt;
    return DeclaredSize{b.le16(6), b.le16(8)};
}

std::optional<DeclaredSize> bmp(const Bytes& b) {
    if (!b.startsWith(0, "BM") || !b.has(14, 4)) return std::nullopt;
    if (b.le32(14) == 12) {  // the old core header: 16-bit sides
        if (!b.has(18, 4)) return std::nullopt;
        return DeclaredSize{b.le16(18), b.le16(20)};
    }
    if (!b.has(18, 8)) return std::nullopt;
    // Read as signed 32-bit, then widened, so that a height of -200 gives 200 and even the lowest
    // value has a positive counterpart.
    const long long w = static_cast<int32_t>(b.le32(18));
    const long long h = static_cast<int32_t>(b.le32(22));  // negative: rows top down
    return DeclaredSize{std::llabs(w), std::llabs(h)};
}

std::optional<DeclaredSize> jpeg(const Bytes& b) {
    if (!b.has(0, 2) || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (b.has(at, 4)) {
        if (b[at] != 0xFF) return std::nullopt;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        // C4, C8 and CC lie in the same range but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (!b.has(at + 5, 4)) return std::nullopt;
            return DeclaredSize{b.be16(at + 7), b.be16(at + 5)};
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // no frame header first
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        at += 2 + b.be16(at + 2);
    }
    return std::nullopt;
}

std::optional<DeclaredSize> pcx(const Bytes& b) {
    if (!b.has(0, 12) || b[0] != 0x0A || b[2] > 1) return std::nullopt;
    // The header gives the first and last column, both inside the picture: 0 to 319 is 320 wide.
    const long long w = static_cast<long long>(b.le16(8)) - b.le16(4) + 1;
    const long long h = static_cast<long long>(b.le16(10)) - b.le16(6) + 1;
    return DeclaredSize{w, h};
}

std::optional<DeclaredSize> tiff(const Bytes& b) {
    const bool little = b.startsWith(0, "II*");
    if (!little && !b.startsWith(0, "MM\0*")) return std::nullopt;
    if (!b.has(4, 4)) return std::nullopt;
    auto u16 = [&](std::size_t at) { return little ? b.le16(at) : b.be16(at); };
    auto u32 = [&](std::size_t at) { return little ? b.le32(at) : b.be32(at); };
    const std::size_t ifd = u32(4);
    if (!b.has(ifd, 2)) return std::nullopt;
    const std::size_t entries = u16(ifd);
    DeclaredSize size{-1, -1};
    for (std::size_t i = 0; i < entries && b.has(ifd + 2 + i * 12, 12); ++i) {
        const std::size_t at = ifd + 2 + i * 12;
        const uint32_t tag = u16(at);
        const uint32_t type = u16(at + 2);
        if (tag != 256 && tag != 257) continue;
        // A 16-bit value fills the first two bytes of the four-byte field in either byte order, so
        // it can't be read as 32 bits. A type other than 3 or 4 gives -1, which counts as not
        // found.
        const long long value = type == 3 ? u16(at + 8) : type == 4 ? u32(at + 8) : -1;
        (tag == 256 ? size.width : size.height) = value;
    }
    if (size.width < 0 || size.height < 0) return std::nullopt;
    return size;
}

std::optional<DeclaredSize> iff(const Bytes& b) {
    if (!b.startsWith(0, "FORM") || !(b.startsWith(8, "ILBM") || b.startsWith(8, "PBM ")))
        return std::nullopt;
    std::size_t at = 12;
    while (b.has(at, 8)) {
        const std::size_t length = b.be32(at + 4);
        if (b.startsWith(at, "BMHD")) {
            if (!b.has(at + 8, 4)) return std::nullopt;
            return DeclaredSize{b.be16(at + 8), b.be16(at + 10)};
        }
        if (length > b.size) return std::nullopt;
        // A chunk of odd length is followed by a pad byte: length 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    return std::nullopt;
}

// The values line of an XPM: the first string, "<width> <height> <colours> <chars>".
std::optional<DeclaredSize> xpm(const Bytes& b) {
    if (!b.startsWith(0, "/* XPM */")) return std::nullopt;
    std::size_t at = 9;
    while (at < b.size && b[at] != '"') ++at;
    long long sides[2] = {0, 0};
    for (long long& side : sides) {
        // Steps past the opening quote the first time; the second time it makes up for the --at
        // below, which went back to the last digit. A line starting "16 24 gives 16, then 24.
        ++at;
        while (at < b.size && b[at] == ' ') ++at;
        if (at >= b.size || !std::isdigit(b[at])) return std::nullopt;
        // No more digits are taken once side passes 1,000,000,000, so it can't overflow however
        // long the number is.
        while (at < b.size && std::isdigit(b[at]) && side <= 1'000'000'000)
            side = side * 10 + (b[at++] - '0');
        --at;
    }
    return DeclaredSize{sides[0], sides[1]};
}

}  // namespace

std::optional<DeclaredSize> declaredPictureSize(const uint8_t* data, std::size_t size) {
    const Bytes b(data, size);
    for (auto reader : {png, gif, bmp, jpeg, pcx, tiff, iff, xpm})
        if (auto found = reader(b)) return found;
    return std::nullopt;
}

bool pictureEndsEarly(const uint8_t* data, std::size_t size) {
    const Bytes b(data, size);
    if (b.startsWith(0, "\x89PNG\r\n\x1a\n")) {
        std::size_t at = 8;
        while (b.has(at, 8)) {
            const std::size_t length = b.be32(at);
            // A chunk is length, name, data and a 4-byte checksum, so IEND counts only when its
            // checksum is there too.
            if (!b.has(at + 8, length) || !b.has(at + 8 + length, 4)) return true;
            if (b.startsWith(at + 4, "IEND")) return false;
            at += 12 + length;
        }
        return true;
    }
    // Signature 6, screen description 7 and trailer 1 make 14 bytes the least accepted for a GIF.
    if (b.startsWith(0, "GIF87a") || b.startsWith(0, "GIF89a"))
        return size < 14 || data[size - 1] != 0x3B;
    if (b.has(0, 2) && b[0] == 0xFF && b[1] == 0xD8)
        return size < 4 || data[size - 2] != 0xFF || data[size - 1] != 0xD9;
    if (b.startsWith(0, "BM")) {
        if (!b.has(0, 14)) return true;
        return b.le32(2) > size || b.le32(10) > size;
    }
    return false;
}
