#pragma once
// The one place where 16-bit numbers of the file formats are taken apart and
// put together: every format stores them little-endian (low byte first).
#include <cstdint>
#include <vector>

inline unsigned readLe16(const uint8_t* p) {
    return static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
}

inline void writeLe16(uint8_t* p, unsigned value) {
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Appends value to out through writeLe16.
inline void appendLe16(std::vector<uint8_t>& out, unsigned value) {
    const size_t at = out.size();
    out.resize(at + 2);
    writeLe16(&out[at], value);
}
