/*
 * Turns the text of a tile layer into 32-bit tile numbers, and bytes into base64. decodeLayerData
 * picks the path: CSV goes straight to parseCsvGids, while base64 is decoded to bytes, unpacked
 * when a compression is named, checked for length and then joined into numbers. The CSV and
 * unpacking steps are told the size they must produce and fail on a different one, so a short or
 * overlong layer ends as a message. The functions share no state.
 */
#include "map/TiledData.h"

#define ZLIB_CONST
#include <zlib.h>
#include <zstd.h>

#include <array>

namespace {

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

// Gathers six bits a character and emits a byte as soon as eight are held. White space is skipped
// wherever it stands, and missing padding is accepted. On false, out may still hold the bytes
// decoded so far.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int held = 0;
    size_t pads = 0;
    for (const char ch : text) {
        if (isSpace(ch)) continue;
        if (ch == '=') {
            ++pads;
            continue;
        }
        if (pads) return false;  // data after padding
        const int v = base64Value(static_cast<unsigned char>(ch));
        if (v < 0) return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<uint8_t>((bits >> held) & 0xFF));
        }
    }
    // A lone last character leaves 6 bits held, too few for a byte, and is refused. Normal ends
    // leave 0, 2 or 4 bits: "TQ==" holds 12 bits, emits 0x4D and drops 4.
    return pads <= 2 && held < 6;
}

std::string encodeBase64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out.push_back(digits[(v >> s) & 63]);
    }
    // One or two bytes are left over. Their missing neighbours count as zero bits and show as '=':
    // the single byte 0x4D gives "TQ==".
    if (i < bytes.size()) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (i + 1 < bytes.size()) v |= uint32_t{bytes[i + 1]} << 8;
        out.push_back(digits[(v >> 18) & 63]);
        out.push_back(digits[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

bool inflateExactly(const std::vector<uint8_t>& in, bool gzip, size_t size,
                    std::vector<uint8_t>& out) {
    out.assign(size, 0);
    z_stream z{};
    // 15 asks zlib for its largest window and a zlib header; adding 16 makes it expect a gzip
    // header instead.
    if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) return false;
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(in.size());
    std::array<uint8_t, 1> spare{};
    // An empty vector's data() may be null, which inflate refuses even when no output is wanted.
    z.next_out = size ? out.data() : spare.data();
    z.avail_out = static_cast<uInt>(size);
    int status = inflate(&z, Z_FINISH);
    bool ok = status == Z_STREAM_END && z.total_out == size;
    // A full output may leave the end mark or checksum unread. The second call offers one spare
    // byte: the size was right only if the stream ends with that byte untouched.
    if (status == Z_BUF_ERROR && z.avail_out == 0) {
        // The output is full: the stream must end right here.
        z.next_out = spare.data();
        z.avail_out = 1;
        status = inflate(&z, Z_FINISH);
        ok = status == Z_STREAM_END && z.avail_out == 1;
    }
    inflateEnd(&z);
    return ok && in.size() <= UINT32_MAX;
}

bool zstdExactly(const std::vector<uint8_t>& in, size_t size, std::vector<uint8_t>& out) {
    // One byte more than wanted, so that a longer content shows.
    out.assign(size + 1, 0);
    const size_t got = ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
    if (ZSTD_isError(got) || got != size) return false;
    out.resize(size);
    return true;
}

bool parseCsvGids(std::string_view text, size_t count, std::vector<uint32_t>& out) {
    out.clear();
    out.reserve(count);
    size_t i = 0;
    const size_t n = text.size();
    bool needNumber = true;  // after a comma, or at the start
    while (i < n) {
        const char c = text[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == ',') {
            if (needNumber) return false;
            needNumber = true;
            ++i;
        } else if (c >= '0' && c <= '9') {
            // Checked before the push, so out never grows past count. Two numbers with only white
            // space between them fail here too.
            if (!needNumber || out.size() >= count) return false;
            uint64_t v = 0;
            while (i < n && text[i] >= '0' && text[i] <= '9') {
                v = v * 10 + static_cast<uint64_t>(text[i] - '0');
                // Testing at each digit keeps v within 32 bits before the next multiplication, so
                // the 64-bit sum can't overflow.
                if (v > UINT32_MAX) return false;
                ++i;
            }
            out.push_back(static_cast<uint32_t>(v));
            needNumber = false;
        } else {
            return false;
        }
    }
    // A trailing comma leaves needNumber set and is refused. Empty text leaves it set too, which
    // is right only for a count of 0.
    return out.size() == count && (!needNumber || count == 0);
}

std::string decodeLayerData(std::string_view encoding, std::string_view compression,
                            std::string_view text, size_t count, std::vector<uint32_t>& out) {
    if (encoding.empty() || encoding == "csv") {
        if (!compression.empty()) return "CSV layer data cannot be compressed";
        if (!parseCsvGids(text, count, out))
            return "the layer data does not hold " + std::to_string(count) + " tile numbers";
        return "";
    }
    if (encoding != "base64") return "the layer data's encoding \"" + std::string(encoding) + "\" is unknown";
    std::vector<uint8_t> raw;
    if (!decodeBase64(text, raw)) return "the layer data is not valid base64";
    const size_t size = count * 4;
    std::vector<uint8_t> bytes;
    if (compression.empty()) {
        bytes = std::move(raw);
    } else if (compression == "zlib" || compression == "gzip") {
        if (!inflateExactly(raw, compression == "gzip", size, bytes))
            return "the layer data's " + std::string(compression) + " stream is damaged";
    } else if (compression == "zstd") {
        if (!zstdExactly(raw, size, bytes)) return "the layer data's zstd stream is damaged";
    } else {
        return "the layer data's compression \"" + std::string(compression) + "\" is unknown";
    }
    // Only uncompressed data can fail here; both unpackers have already insisted on exactly size
    // bytes.
    if (bytes.size() != size)
        return "the layer data does not hold " + std::to_string(count) + " tile numbers";
    // Lowest byte first: 05 00 00 80 becomes 0x80000005, tile 5 with the horizontal flip flag.
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = uint32_t{bytes[i * 4]} | (uint32_t{bytes[i * 4 + 1]} << 8) |
                 (uint32_t{bytes[i * 4 + 2]} << 16) | (uint32_t{bytes[i * 4 + 3]} << 24);
    return "";
}
