#pragma once
// Reading choices out of a fuzzer's input: numbers in a range from the front,
// the rest as bytes. Past the end every number is its minimum and there are
// no more bytes, so every input means something.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data(data), size(size) {}

    uint8_t byte() { return at < size ? data[at++] : 0; }
    // A number from low to high inclusive (at most 65536 values).
    int number(int low, int high) {
        const unsigned span = static_cast<unsigned>(high - low) + 1;
        unsigned v = byte();
        if (span > 256) v = v << 8 | byte();
        return low + static_cast<int>(v % span);
    }
    bool flag() { return byte() & 1; }
    // The next n bytes (fewer when the input ends).
    std::vector<uint8_t> bytes(size_t n) {
        const size_t take = n < size - at ? n : size - at;
        std::vector<uint8_t> out(data + at, data + at + take);
        at += take;
        return out;
    }
    std::vector<uint8_t> rest() { return bytes(size - at); }
    size_t left() const { return size - at; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// Stops the run so that libFuzzer keeps the input as a finding.
#define FUZZ_CHECK(condition)           \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)
