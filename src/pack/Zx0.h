#pragma once
// ZX0 packing (format version 2), forward and backwards: the packer searches
// for the smallest stream by an optimal parse, the unpacker gives the bytes
// back and refuses damaged data with a message naming the fault and the byte.
//
// Forward data is unpacked from its first byte up (the Z80 routines take
// HL = packed data, DE = destination); backwards data from its last byte down
// (HL and DE the last addresses), for unpacking in place from the top.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The most a packed stream may unpack to: the machine's whole memory.
constexpr size_t kZx0MaxUnpacked = 65536;

struct Zx0Packed {
    std::vector<uint8_t> bytes;
    // The margin for unpacking in place: the packed data's last byte must lie
    // at least delta bytes above the destination's last byte (backwards: its
    // first byte delta bytes below the destination's first byte).
    int delta = 0;
};

enum class Zx0Search {
    // Keeps the cheapest few arrivals per position and last offset, and
    // tries the nearest offset for each length and a few more: what every
    // save uses.
    Fast,
    // Keeps many arrivals and tries every offset at every length: slow, for
    // checking how close the fast search comes to the smallest output.
    Exhaustive,
};

// Packs size bytes. An empty input gives an empty result (ZX0 cannot hold
// nothing); zx0PackChecked refuses it with a message.
Zx0Packed zx0Pack(const uint8_t* data, size_t size, bool backwards,
                  Zx0Search search = Zx0Search::Fast);
Zx0Packed zx0Pack(const std::vector<uint8_t>& data, bool backwards,
                  Zx0Search search = Zx0Search::Fast);

struct Zx0Unpacked {
    std::vector<uint8_t> bytes;
    // Empty on success, else what is wrong, e.g. "the packed data ends early
    // at byte 812" (the caller names the file in front of it).
    std::string error;
};

// Unpacks size bytes of packed data, refusing output longer than limit.
// Byte numbers in the messages count from 0 in the order the bytes are read:
// for backwards data that is from the last byte down, which the message says.
Zx0Unpacked zx0Unpack(const uint8_t* data, size_t size, bool backwards,
                      size_t limit = kZx0MaxUnpacked);
Zx0Unpacked zx0Unpack(const std::vector<uint8_t>& data, bool backwards,
                      size_t limit = kZx0MaxUnpacked);

struct Zx0Checked {
    Zx0Packed packed;
    // Empty when the packed bytes unpack to the input exactly; else what went
    // wrong, and then nothing should be written.
    std::string error;
};

// Packs, unpacks the result again in memory and compares it with the input.
Zx0Checked zx0PackChecked(const uint8_t* data, size_t size, bool backwards);
Zx0Checked zx0PackChecked(const std::vector<uint8_t>& data, bool backwards);

// A run of bytes to pack on its own.
struct ByteRange {
    const uint8_t* data;
    size_t size;
};

struct Zx0Frames {
    // The table (one 16-bit little-endian offset per frame, counted from the
    // start of these bytes, the table included), then each frame packed.
    std::vector<uint8_t> bytes;
    std::vector<unsigned> offsets;  // the table's values
    std::vector<size_t> packedSizes;
    std::vector<int> deltas;  // each frame's margin for unpacking in place
    std::string error;
};

// Packs each frame on its own (each checked as zx0PackChecked does) behind
// the table of where each starts. For backwards frames the Z80 routine wants
// a frame's last byte: the next frame's offset minus one (or the end).
Zx0Frames zx0PackFrames(const std::vector<ByteRange>& frames, bool backwards);
