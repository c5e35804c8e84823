// ZX0 packing: round trips of many kinds of data in both directions, the
// format's worked examples, the margin for unpacking in place, the table of
// frames packed apart, and the messages for damaged data.
//
// Besides the program's unpacker, every packed stream is also read by the
// small reader below, written straight from the format's description and
// working the way the Z80 routines do: in one memory, with the packed bytes
// where the caller put them, so that unpacking in place can be checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/ByteOrder.h"
#include "pack/Zx0.h"
#include "support/PackData.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Unpacks the stream held in memory[packedAt ..] into memory[destination ..]
// with forward numbers (continuation bit 0, γ' inverted) or backwards ones
// (continuation 1, nothing inverted, the offset byte not turned over), reading
// upwards. For a backwards stream the caller turns it round first. Throws when
// a byte written would overwrite a packed byte not yet read.
Bytes referenceUnpack(Bytes& memory, size_t packedAt, size_t packedEnd, size_t destination,
                      bool backwards) {
    size_t in = packedAt;
    size_t out = destination;
    int bitByte = 0;
    int mask = 0;
    int sharedBit = -1;
    auto readByte = [&]() -> int {
        if (in >= memory.size()) throw std::runtime_error("read past the end");
        return memory[in++];
    };
    auto bit = [&]() -> int {
        if (sharedBit >= 0) {
            const int b = sharedBit;
            sharedBit = -1;
            return b;
        }
        if (mask == 0) {
            bitByte = readByte();
            mask = 0x80;
        }
        const int b = (bitByte & mask) ? 1 : 0;
        mask >>= 1;
        return b;
    };
    const int more = backwards ? 1 : 0;
    auto gamma = [&](bool inverted) {
        unsigned n = 1;
        while (bit() == more) {
            n = n << 1 | static_cast<unsigned>(bit() ^ (inverted ? 1 : 0));
            if (n > (1u << 20)) throw std::runtime_error("endless code");
        }
        return n;
    };
    auto put = [&](uint8_t value) {
        if (out >= in && out < packedEnd)
            throw std::runtime_error("a write overtakes the packed data at " + std::to_string(out));
        memory.at(out++) = value;
    };
    auto copy = [&](unsigned offset, unsigned length) {
        if (offset > out - destination) throw std::runtime_error("offset before the start");
        for (unsigned k = 0; k < length; ++k) put(memory[out - offset]);
    };
    unsigned offset = 1;
    enum { Literal, AfterLiteral, AfterCopy } state = Literal;
    for (;;) {
        if (state == Literal) {
            const unsigned length = gamma(false);
            for (unsigned k = 0; k < length; ++k) put(static_cast<uint8_t>(readByte()));
            state = AfterLiteral;
        } else if (bit() == 0) {
            if (state == AfterCopy) {
                state = Literal;
                continue;
            }
            copy(offset, gamma(false));
            state = AfterCopy;
        } else {
            const unsigned msb = gamma(!backwards);
            if (msb == 256) break;
            const int low = readByte();
            offset = backwards ? (msb - 1) * 128 + (low >> 1) + 1 : msb * 128 - (low >> 1);
            sharedBit = low & 1;
            copy(offset, gamma(false) + 1);
            state = AfterCopy;
        }
    }
    return Bytes(memory.begin() + static_cast<long>(destination),
                 memory.begin() + static_cast<long>(out));
}

// The stream unpacked by the reference reader from memory of its own.
Bytes referenceUnpack(const Bytes& packed, bool backwards) {
    Bytes memory(packed.rbegin(), packed.rend());
    if (!backwards) memory.assign(packed.begin(), packed.end());
    memory.resize(memory.size() + 70000);
    Bytes out = referenceUnpack(memory, 0, packed.size(), packed.size(), backwards);
    if (backwards) std::reverse(out.begin(), out.end());
    return out;
}

// Unpacks in place as the Z80 would: the packed data's last byte delta bytes
// above the destination's last byte (and its start below the destination's
// when it is the longer). Backwards data is the mirror image of that, and is
// turned round to be read upwards.
Bytes unpackInPlace(const Bytes& packed, size_t size, int delta, bool backwards) {
    const size_t top = size + static_cast<size_t>(delta);
    const size_t below = packed.size() > top ? packed.size() - top : 0;
    Bytes memory(below + top, 0);
    const size_t packedAt = memory.size() - packed.size();
    if (backwards)
        std::copy(packed.rbegin(), packed.rend(), memory.begin() + static_cast<long>(packedAt));
    else std::copy(packed.begin(), packed.end(), memory.begin() + static_cast<long>(packedAt));
    Bytes out = referenceUnpack(memory, packedAt, memory.size(), below, backwards);
    if (backwards) std::reverse(out.begin(), out.end());
    return out;
}

Bytes hex(const std::string& text) {
    Bytes out;
    for (size_t at = 0; at + 1 < text.size(); at += 3)
        out.push_back(static_cast<uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16)));
    return out;
}

Bytes randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (uint8_t& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

Bytes repeated(const Bytes& unit, size_t times) {
    Bytes out;
    for (size_t k = 0; k < times; ++k) out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

// Random bytes with their first `length` bytes again `distance` bytes on.
Bytes echoAt(size_t distance, size_t length, unsigned seed) {
    Bytes out = randomBytes(distance + length, seed);
    std::copy(out.begin(), out.begin() + static_cast<long>(length),
              out.begin() + static_cast<long>(distance));
    return out;
}

struct Case {
    const char* name;
    Bytes data;
};

std::vector<Case> roundTripCases() {
    Bytes mixed = packdata::fixture("title.scr");
    const Bytes noise = randomBytes(20000, 7);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    mixed.resize(kZx0MaxUnpacked, 0);  // the most there can be: ends in a long run of zeros
    return {
        {"one byte", {0x41}},
        {"two bytes", {0x00, 0xFF}},
        {"ABABABAB", {'A', 'B', 'A', 'B', 'A', 'B', 'A', 'B'}},
        {"all zeros", Bytes(6912, 0)},
        {"overlapping runs", repeated({1, 1, 1, 1, 2, 1, 1, 1, 1, 3}, 40)},
        {"a run after a literal", {9, 8, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6}},
        {"three bytes a hundred times", repeated({1, 2, 3}, 100)},
        {"offset beyond 128", echoAt(200, 40, 1)},
        {"offset beyond 256", echoAt(300, 40, 2)},
        {"offset 32,640", echoAt(32640, 64, 3)},
        {"offset 32,641", echoAt(32641, 64, 4)},
        {"random bytes", randomBytes(3000, 5)},
        {"title screen", packdata::fixture("title.scr")},
        {"sprite set", packdata::fixture("sprites.bin")},
        {"three frames with a mask", packdata::threeFramesWithMask()},
        {"65,536 bytes", mixed},
    };
}

TEST(Zx0RoundTrip, EveryKindOfDataComesBackInBothDirections) {
    for (const Case& c : roundTripCases()) {
        ASSERT_FALSE(c.data.empty()) << c.name;
        for (bool backwards : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (backwards ? ", backwards" : ", forward"));
            const Zx0Packed packed = zx0Pack(c.data, backwards);
            const Zx0Unpacked back = zx0Unpack(packed.bytes, backwards);
            EXPECT_EQ(back.error, "");
            EXPECT_TRUE(back.bytes == c.data);
            EXPECT_TRUE(referenceUnpack(packed.bytes, backwards) == c.data);
            // In place, with the margin the packer gave; one byte less is
            // too little when the margin is needed at all.
            EXPECT_TRUE(unpackInPlace(packed.bytes, c.data.size(), packed.delta, backwards) ==
                        c.data);
            if (packed.delta > 0) {
                EXPECT_THROW(
                    unpackInPlace(packed.bytes, c.data.size(), packed.delta - 1, backwards),
                    std::runtime_error);
            }
        }
    }
}

TEST(Zx0RoundTrip, UsesOffsetsUpTo32640AndNoFarther) {
    // 64 repeated bytes save about 60 when within reach; beyond it the data is
    // as random as any.
    const Bytes within = echoAt(32640, 64, 3);
    const Bytes beyond = echoAt(32641, 64, 4);
    for (bool backwards : {false, true}) {
        EXPECT_LT(zx0Pack(within, backwards).bytes.size(), within.size() - 50);
        EXPECT_GT(zx0Pack(beyond, backwards).bytes.size(), beyond.size());
    }
}

TEST(Zx0RoundTrip, RandomBytesGrowOnlyByTheirCodes) {
    // One literal: γ(3000) is 23 bits, the end 18, so 3,006 bytes.
    const Bytes data = randomBytes(3000, 5);
    EXPECT_EQ(zx0Pack(data, false).bytes.size(), 3006u);
    EXPECT_EQ(zx0Pack(data, true).bytes.size(), 3006u);
}

// The format note's worked examples.
struct Example {
    Bytes input;
    const char* forward;
    const char* backwards;
};

std::vector<Example> examples() {
    return {
        {{'A', 'B', 'A', 'B', 'A', 'B', 'A', 'B'}, "39 41 42 FC D5 55 60", "80 AA 6A 03 41 42 93"},
        {Bytes(16, 0), "95 00 D5 55 60", nullptr},
        {repeated({1, 2, 3}, 100), "78 01 02 03 FA 44 0D 55 56", nullptr},
    };
}

TEST(Zx0Examples, DecodeToTheirInputs) {
    for (const Example& e : examples()) {
        const Bytes forward = hex(e.forward);
        EXPECT_TRUE(zx0Unpack(forward, false).bytes == e.input) << e.forward;
        EXPECT_EQ(zx0Unpack(forward, false).error, "") << e.forward;
        EXPECT_TRUE(referenceUnpack(forward, false) == e.input) << e.forward;
        if (!e.backwards) continue;
        const Bytes backwards = hex(e.backwards);
        EXPECT_TRUE(zx0Unpack(backwards, true).bytes == e.input) << e.backwards;
        EXPECT_EQ(zx0Unpack(backwards, true).error, "") << e.backwards;
        EXPECT_TRUE(referenceUnpack(backwards, true) == e.input) << e.backwards;
    }
}

TEST(Zx0Examples, PackToTheSameSize) {
    for (const Example& e : examples()) {
        EXPECT_EQ(zx0Pack(e.input, false).bytes.size(), hex(e.forward).size()) << e.forward;
        if (e.backwards) {
            EXPECT_EQ(zx0Pack(e.input, true).bytes.size(), hex(e.backwards).size()) << e.backwards;
        }
    }
    // Only one stream of 7 bytes holds ABABABAB: a literal AB and a copy of 6.
    EXPECT_TRUE(zx0Pack(examples()[0].input, false).bytes == hex(examples()[0].forward));
    EXPECT_TRUE(zx0Pack(examples()[0].input, true).bytes == hex(examples()[0].backwards));
}

TEST(Zx0Examples, DeltaOfAnIncompressibleLiteral) {
    // A literal of 3,000 then the end marker: the 3 bytes after the last
    // literal byte (the rest of the end marker) must stay ahead of the output.
    const Bytes data = randomBytes(3000, 5);
    const Zx0Packed packed = zx0Pack(data, false);
    // γ(3000): 23 bits in 3 bit-bytes read before the literal; then 3,000
    // bytes; the end marker's 18 bits take the last bit-byte's 1 spare bit
    // and 17 more, 3 bytes.
    EXPECT_EQ(packed.delta, 3);
}

// Packed sizes of the fixtures, so that a change that packs worse shows.
TEST(Zx0Sizes, FixturesPackToTheirPinnedSizes) {
    struct Pin {
        const char* fixture;
        size_t forward;
        size_t backwards;
    };
    const Pin pins[] = {
        {"title.scr", 1017, 970},
        {"sprites.bin", 362, 361},
    };
    for (const Pin& pin : pins) {
        const Bytes data = packdata::fixture(pin.fixture);
        EXPECT_EQ(zx0Pack(data, false).bytes.size(), pin.forward) << pin.fixture;
        EXPECT_EQ(zx0Pack(data, true).bytes.size(), pin.backwards) << pin.fixture;
    }
}

TEST(Zx0Checked, PacksAndSaysWhatIsWrong) {
    const Bytes data = packdata::fixture("sprites.bin");
    for (bool backwards : {false, true}) {
        const Zx0Checked checked = zx0PackChecked(data, backwards);
        EXPECT_EQ(checked.error, "");
        EXPECT_TRUE(checked.packed.bytes == zx0Pack(data, backwards).bytes);
    }
    EXPECT_EQ(zx0PackChecked(Bytes{}, false).error, "there are no bytes to pack");
    EXPECT_EQ(zx0PackChecked(Bytes(65537, 0), false).error,
              "the data is 65,537 bytes long, more than the 65,536 bytes that can be packed");
}

TEST(Zx0Frames, TableOfOffsetsThenEachFrame) {
    const Bytes sprites = packdata::fixture("sprites.bin");
    // Three frames of 64 bytes each.
    const std::vector<ByteRange> frames = {
        {sprites.data(), 64}, {sprites.data() + 64, 64}, {sprites.data() + 128, 64}};
    for (bool backwards : {false, true}) {
        const Zx0Frames packed = zx0PackFrames(frames, backwards);
        ASSERT_EQ(packed.error, "");
        ASSERT_EQ(packed.offsets.size(), 3u);
        size_t expected = 6;  // the table itself
        for (size_t f = 0; f < 3; ++f) {
            const Zx0Packed alone = zx0Pack(frames[f].data, frames[f].size, backwards);
            EXPECT_EQ(readLe16(&packed.bytes[2 * f]), expected);
            EXPECT_EQ(packed.offsets[f], expected);
            EXPECT_EQ(packed.packedSizes[f], alone.bytes.size());
            EXPECT_EQ(packed.deltas[f], alone.delta);
            const size_t end = f + 1 < 3 ? readLe16(&packed.bytes[2 * f + 2]) : packed.bytes.size();
            const Zx0Unpacked frame = zx0Unpack(&packed.bytes[expected], end - expected, backwards);
            EXPECT_EQ(frame.error, "");
            EXPECT_TRUE(frame.bytes == Bytes(frames[f].data, frames[f].data + 64));
            expected += alone.bytes.size();
        }
        EXPECT_EQ(packed.bytes.size(), expected);
    }
    const std::vector<ByteRange> withEmpty = {{sprites.data(), 64}, {sprites.data(), 0}};
    EXPECT_EQ(zx0PackFrames(withEmpty, false).error, "frame 2: there are no bytes to pack");
}

TEST(Zx0Frames, RefusesATableBeyond16Bits) {
    // Random bytes that cannot shrink: 40,000 pack to 40,007 (γ(40000) is 31
    // bits, the end 18), 30,000 to 30,006, so the third frame would start at
    // 6 + 40,007 + 30,006.
    const Bytes noise = randomBytes(40000, 9);
    const std::vector<ByteRange> frames = {
        {noise.data(), 40000}, {noise.data(), 30000}, {noise.data(), 10}};
    const Zx0Frames packed = zx0PackFrames(frames, false);
    EXPECT_EQ(packed.error,
              "frame 3 would start at byte 70,019, beyond the 65,535 a table entry can hold");
    EXPECT_TRUE(packed.bytes.empty());
}

// Damaged data, each built by hand from the format's rules.
TEST(Zx0Damaged, EndsInAMessageNamingTheFaultAndTheByte) {
    struct Damage {
        const char* what;
        Bytes packed;
        bool backwards;
        size_t limit;
        const char* message;
    };
    const Bytes example = hex("39 41 42 FC D5 55 60");
    const Damage cases[] = {
        {"truncated in the end marker", Bytes(example.begin(), example.end() - 1), false,
         kZx0MaxUnpacked, "the packed data ends early at byte 6"},
        {"truncated in a literal", Bytes(example.begin(), example.begin() + 2), false,
         kZx0MaxUnpacked, "the packed data ends early at byte 2"},
        {"empty", {}, false, kZx0MaxUnpacked, "the packed data ends early at byte 0"},
        {"backwards, truncated", hex("AA 6A 03 41 42 93"), true, kZx0MaxUnpacked,
         "the packed data ends early at byte 6 (counted from the end)"},
        // γ(1) "1", literal 41, new offset "1", γ'(1) "1", offset byte FD
        // (offset 2; its low bit 1 is γ(1): length 2) reaching back 2 bytes
        // when 1 is written; then the end marker.
        {"offset before the start", hex("F5 41 FD 55 58"), false, kZx0MaxUnpacked,
         "the copy at byte 2 reaches back 2 bytes, before the start of the output"},
        {"a byte after the end marker", hex("39 41 42 FC D5 55 60 00"), false, kZx0MaxUnpacked,
         "1 byte follows the end marker, from byte 7"},
        {"bytes after the end marker", hex("95 00 D5 55 60 00 00 00"), false, kZx0MaxUnpacked,
         "3 bytes follow the end marker, from byte 5"},
        // A length code of zeros only: 0 0 pairs that never stop.
        {"endless length code", Bytes(40, 0), false, kZx0MaxUnpacked,
         "the length code at byte 4 is too long"},
        // γ(1), literal 41, new offset, then γ' pairs 0 0 (data 1 inverted)
        // beyond 256.
        {"endless offset code", hex("C0 41 00 00 00 00"), false, kZx0MaxUnpacked,
         "the offset code at byte 3 is too long"},
        // γ(1), literal 00, repeat "0" of γ(65536): 16 pairs 0 0 then 1;
        // then the end marker. 65,537 bytes.
        {"beyond 65,536 bytes", hex("80 00 00 00 00 35 55 58"), false, kZx0MaxUnpacked,
         "the unpacked data would be longer than 65,536 bytes, at byte 5"},
        {"beyond a smaller limit", hex("95 00 D5 55 60"), false, 15,
         "the unpacked data would be longer than 15 bytes, at byte 2"},
    };
    for (const Damage& d : cases) {
        const Zx0Unpacked result =
            zx0Unpack(d.packed.data(), d.packed.size(), d.backwards, d.limit);
        EXPECT_EQ(result.error, d.message) << d.what;
    }
    // The stream of 65,537 bytes is right in itself.
    const Zx0Unpacked whole = zx0Unpack(hex("80 00 00 00 00 35 55 58"), false, 65537);
    EXPECT_EQ(whole.error, "");
    EXPECT_TRUE(whole.bytes == Bytes(65537, 0));
}

// How close the fast search comes to the exhaustive one: within a byte on
// every fixture, both ways (the title screen 1,017 and 970 against 1,018 and
// 969, the three-frame graphic 2,396 and 2,361 against 2,395 and 2,361; the
// exhaustive search keeps a bounded list too, so it is not always smaller).
// Slow (the three-frame graphic takes a minute or more), so not run with the others:
//   build/tilmora_tests --gtest_filter='Zx0Search*' --gtest_also_run_disabled_tests
TEST(Zx0Search, DISABLED_FastComesCloseToExhaustive) {
    struct Fixture {
        const char* name;
        Bytes data;
        size_t forwardSlack;
        size_t backwardsSlack;
    };
    const Fixture cases[] = {
        {"title screen", packdata::fixture("title.scr"), 1, 1},
        {"sprite set", packdata::fixture("sprites.bin"), 1, 1},
        {"three frames with a mask", packdata::threeFramesWithMask(), 1, 1},
        {"overlapping runs", repeated({1, 1, 1, 1, 2, 1, 1, 1, 1, 3}, 40), 1, 1},
    };
    for (const Fixture& c : cases) {
        ASSERT_FALSE(c.data.empty()) << c.name;
        for (bool backwards : {false, true}) {
            const size_t fast = zx0Pack(c.data, backwards).bytes.size();
            const Zx0Packed best =
                zx0Pack(c.data.data(), c.data.size(), backwards, Zx0Search::Exhaustive);
            EXPECT_EQ(zx0Unpack(best.bytes, backwards).bytes, c.data);
            EXPECT_LE(fast, best.bytes.size() + (backwards ? c.backwardsSlack : c.forwardSlack))
                << c.name << (backwards ? " backwards" : " forward");
            std::printf("%s %s: fast %zu, exhaustive %zu\n", c.name,
                        backwards ? "backwards" : "forward", fast, best.bytes.size());
        }
    }
}

}  // namespace
