#pragma once
// The tile layer data of Tiled's files: global tile ids (gids) as CSV text,
// or as base64 of 32-bit little-endian numbers, plain or compressed (zlib,
// gzip, zstd). Decoding never takes more memory than the ids it expects.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The flags in the top bits of a gid, and the id without them.
constexpr uint32_t kGidFlipHorizontal = 0x80000000u;
constexpr uint32_t kGidFlipVertical = 0x40000000u;
constexpr uint32_t kGidFlipDiagonal = 0x20000000u;
constexpr uint32_t kGidRotateHex = 0x10000000u;
constexpr uint32_t kGidFlags = 0xF0000000u;
inline uint32_t gidFlips(uint32_t gid) {
    return gid & (kGidFlipHorizontal | kGidFlipVertical | kGidFlipDiagonal);
}

// Decodes count gids of one layer or chunk. encoding is "csv" or "base64"
// (an empty encoding with text is taken as csv); compression "", "zlib",
// "gzip" or "zstd". Returns "" or what is wrong, for the user.
std::string decodeLayerData(std::string_view encoding, std::string_view compression,
                            std::string_view text, size_t count, std::vector<uint32_t>& out);

// Exposed for the tests.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);
std::string encodeBase64(const std::vector<uint8_t>& bytes);
// Inflates zlib (gzip when gzip) data into exactly size bytes; false when the
// data is damaged or holds another size.
bool inflateExactly(const std::vector<uint8_t>& in, bool gzip, size_t size,
                    std::vector<uint8_t>& out);
bool zstdExactly(const std::vector<uint8_t>& in, size_t size, std::vector<uint8_t>& out);
// Numbers separated by commas and white space; false at anything else, a
// number above 32 bits, or a count other than count.
bool parseCsvGids(std::string_view text, size_t count, std::vector<uint32_t>& out);
