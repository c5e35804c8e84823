#include "pack/Zx0.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "files/ByteOrder.h"
#include "pack/MatchFinder.h"

// The stream: blocks, each after the first led by one indicator bit. A literal
// (0, γ(length), the bytes) comes first and after any copy; after a literal, 0
// means a copy from the last offset (γ(length)); 1 always means a copy from a
// new offset (γ'(MSB + 1), a byte with the offset's low 7 bits whose lowest bit
// is the first bit of γ(length - 1)), and γ'(256) there ends the stream. Bits
// come from bit-bytes, most significant first, a new bit-byte being taken from
// the stream when the last is used up.

namespace {

constexpr unsigned kMaxOffset = 32640;
constexpr unsigned kEndCode = 256;  // γ'(MSB + 1) of 256 ends the stream

// n >= 1.
unsigned highestBit(unsigned n) { return 31u - static_cast<unsigned>(__builtin_clz(n)); }

// |γ(n)|, n >= 1.
unsigned gammaBits(unsigned n) { return 2 * highestBit(n) + 1; }

// Bits of a copy from a new offset, the shared low bit counted once.
unsigned newOffsetBits(unsigned offset, unsigned length) {
    return 1 + gammaBits((offset - 1) / 128 + 1) + 8 + gammaBits(length - 1) - 1;
}

// "65,536"
std::string grouped(size_t n) {
    std::string digits = std::to_string(n);
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// ---- Writing ----

class BitWriter {
public:
    BitWriter(std::vector<uint8_t>& out, bool backwards) : out(out), backwards(backwards) {}

    void bit(bool value) {
        if (backtrack) {
            if (value) out.back() |= 1;
            backtrack = false;
            return;
        }
        if (mask == 0) {
            mask = 0x80;
            bitByte = out.size();
            out.push_back(0);
        }
        if (value) out[bitByte] = static_cast<uint8_t>(out[bitByte] | mask);
        mask >>= 1;
    }
    // Interlaced Elias gamma; invert turns the data bits over (γ').
    void gamma(unsigned n, bool invert) {
        for (unsigned k = highestBit(n); k-- > 0;) {
            bit(backwards);
            bit((((n >> k) & 1) != 0) != invert);
        }
        bit(!backwards);
    }
    void byte(uint8_t value) { out.push_back(value); }
    // The next bit goes into the lowest bit of the byte just written.
    void shareLowBit() { backtrack = true; }

private:
    std::vector<uint8_t>& out;
    bool backwards;
    size_t bitByte = 0;
    unsigned mask = 0;
    bool backtrack = false;
};

enum class Kind : uint8_t { Start, Literal, Repeat, NewOffset };

// One way of reaching a position: its cost in bits so far, the last offset,
// and the step that reached it. Per position the search keeps the cheapest
// arrival ending in a copy (or the start), the cheapest ending in a literal
// run (see literalRun), and a list of copies that go as far as their offset
// matches, one per offset: those a copy from the last offset may follow after
// a short literal run. What follows a literal depends on its last offset only
// through such a copy, which is tried from the copies the run began after.
struct Arrival {
    uint32_t cost;
    uint32_t length;   // of the block that ends here
    uint16_t offset;   // the last offset after it
    uint8_t from;      // the slot in the list of the arrival before it, or kFromCopy, kFromLiteral
    uint8_t literals;  // a copy from the last offset: the literal bytes before it
    Kind kind;
};

struct SearchLimits {
    unsigned copies;        // arrivals ending in a copy kept per position, at most 254
    unsigned literalReach;  // literal runs before a copy from the last offset, longest (< 256)
    unsigned allLengthsUpTo;
    bool everyOffset;
    unsigned chainDepth;        // earlier places of the same two bytes tried
    unsigned recentReach;       // positions back whose copies' offsets are tried as new ones
    unsigned favouriteOffsets;  // offsets nearest most often, tried everywhere
};

// Lengths worth trying among lo..hi: all up to a bound, then those where a
// length code grows a bit (2^k - 1, 2^k) and the longest.
template <class Visit>
void forLengths(unsigned lo, unsigned hi, unsigned allUpTo, Visit visit) {
    unsigned l = lo;
    for (; l <= hi && l <= allUpTo; ++l) visit(l);
    if (l > hi) return;
    for (unsigned power = 1u << highestBit(l); power <= hi; power <<= 1) {
        if (power - 1 >= l && power - 1 < hi) visit(power - 1);
        if (power >= l && power < hi) visit(power);
    }
    visit(hi);
}

class Parser {
public:
    Parser(const uint8_t* data, size_t size, const SearchLimits& limits)
        : data(data),
          chainBits(std::min(16u, std::max(8u, highestBit(static_cast<unsigned>(size)) + 2))),
          chainHead(size_t{1} << chainBits, -1),
          chainPrev(size + 1, -1),
          size(size),
          limits(limits),
          finder(data, size),
          triedAt(std::min<size_t>(size, kMaxOffset) + 1, 0),
          repeatAt(std::min<size_t>(size, kMaxOffset) + 1, 0),
          // Left unset: only the first counts[position] of each list are read.
          table(new Arrival[(size + 1) * limits.copies]),
          counts(size + 1, 0),
          worst(size + 1, 0),
          bestCopy(size + 1, Arrival{kUnreached, 0, 0, 0, 0, Kind::Start}),
          bestLiteral(size + 1, Arrival{kUnreached, 0, 0, 0, 0, Kind::Literal}),
          windows(highestBit(static_cast<unsigned>(size)) + 1) {}

    struct Block {
        Kind kind;
        unsigned offset;
        unsigned length;
    };

    std::vector<Block> parse() {
        if (!limits.everyOffset) {
            finder.findNearest(kMaxOffset);
            pickFavourites();
        }
        bestCopy[0] = Arrival{0, 0, 1, 0, 0, Kind::Start};
        for (size_t i = 0; i < size; ++i) {
            if (i > 0) literalRun(i);
            step(i);
        }
        literalRun(size);
        // Back from the cheapest arrival at the end.
        std::vector<Block> blocks;
        size_t at = size;
        Arrival a =
            bestCopy[size].cost <= bestLiteral[size].cost ? bestCopy[size] : bestLiteral[size];
        while (at > 0) {
            switch (a.kind) {
                case Kind::Literal:
                    blocks.push_back({Kind::Literal, 0, a.length});
                    at -= a.length;
                    break;
                case Kind::Repeat:
                case Kind::NewOffset:
                    blocks.push_back({a.kind, a.offset, a.length});
                    at -= a.length;
                    if (a.literals > 0) {
                        blocks.push_back({Kind::Literal, 0, a.literals});
                        at -= a.literals;
                    }
                    break;
                case Kind::Start: break;
            }
            a = a.from == kFromLiteral ? bestLiteral[at]
                : a.from == kFromCopy  ? bestCopy[at]
                                       : table[at * limits.copies + a.from];
        }
        std::reverse(blocks.begin(), blocks.end());
        return blocks;
    }

private:
    static constexpr uint32_t kUnreached = 0xFFFFFFFF;
    // "from" naming bestLiteral[] or bestCopy[] rather than a slot of the list
    static constexpr uint8_t kFromLiteral = 255;
    static constexpr uint8_t kFromCopy = 254;

    // The cheapest literal run ending at position j after the cheapest copy
    // (or the start) at any earlier position, exactly: for each size class
    // of γ(length), the cheapest start within its window.
    void literalRun(size_t j) {
        Arrival best{kUnreached, 0, 0, 0, 0, Kind::Literal};
        long long bestCost = kUnreached;
        for (size_t b = 0; b < windows.size(); ++b) {
            std::vector<Origin>& window = windows[b].entries;
            size_t& head = windows[b].head;
            const size_t shortest = size_t{1} << b;
            if (j >= shortest) {
                const size_t at = j - shortest;
                const Arrival& copy = bestCopy[at];
                if (copy.cost != kUnreached) {
                    const long long value = static_cast<long long>(copy.cost) +
                                            (copy.kind == Kind::Start ? 0 : 1) -
                                            8 * static_cast<long long>(at);
                    while (window.size() > head && window.back().value >= value) window.pop_back();
                    window.push_back({at, value});
                }
            }
            while (window.size() > head && window[head].at + 2 * shortest <= j) ++head;
            if (window.size() == head) continue;
            const Origin& origin = window[head];
            const long long cost =
                origin.value + 8 * static_cast<long long>(j) + 2 * static_cast<long long>(b) + 1;
            if (cost < bestCost) {
                bestCost = cost;
                const auto length = static_cast<uint32_t>(j - origin.at);
                best = Arrival{static_cast<uint32_t>(cost),
                               length,
                               bestCopy[origin.at].offset,
                               kFromCopy,
                               0,
                               Kind::Literal};
            }
        }
        bestLiteral[j] = best;
    }

    void step(size_t i) {
        repeats(i);
        // A copy from a new offset: only the cheapest arrival here matters.
        uint32_t base = kUnreached;
        uint8_t baseFrom = kFromCopy;
        if (bestCopy[i].kind != Kind::Start) base = bestCopy[i].cost;
        if (bestLiteral[i].cost < base) {
            base = bestLiteral[i].cost;
            baseFrom = kFromLiteral;
        }
        if (base == kUnreached) return;
        auto copies = [&](unsigned offset, unsigned lo, unsigned hi) {
            if (triedAt[offset] == i + 1) return;
            triedAt[offset] = i + 1;
            forLengths(lo, hi, limits.allLengthsUpTo, [&](unsigned l) {
                add(i + l,
                    Arrival{base + newOffsetBits(offset, l), l, static_cast<uint16_t>(offset),
                            baseFrom, 0, Kind::NewOffset},
                    l == hi);
            });
        };
        if (limits.everyOffset) {
            const unsigned farthest = static_cast<unsigned>(std::min<size_t>(i, kMaxOffset));
            for (unsigned offset = 1; offset <= farthest; ++offset) {
                if (data[i] != data[i - offset]) continue;
                const unsigned longest = finder.matchLength(i, i - offset);
                if (longest >= 2) copies(offset, 2, longest);
            }
            return;
        }
        // The nearest offset for each length: the cheapest copy of that length
        // (a farther offset's code is never shorter). The other offsets below
        // are taken only as far as they match, for the last offset they leave.
        unsigned shorter = 1;
        for (const MatchFinder::Match* m = finder.nearestBegin(i); m != finder.nearestEnd(i); ++m) {
            copies(m->offset, shorter + 1, m->length);
            shorter = m->length;
        }
        // The nearest few earlier places where the next two bytes recur,
        // whatever their lengths: offsets that may be used again later.
        if (i + 1 < size) {
            const unsigned key = chainKey(i);
            int j = chainHead[key];
            for (unsigned d = 0;
                 d < limits.chainDepth && j >= 0 && i - static_cast<size_t>(j) <= kMaxOffset; ++d) {
                const auto at = static_cast<size_t>(j);
                const unsigned longest = finder.matchLength(i, at);
                if (longest >= 2) copies(static_cast<unsigned>(i - at), longest, longest);
                j = chainPrev[at];
            }
            chainPrev[i] = chainHead[key];
            chainHead[key] = static_cast<int>(i);
        }
        // The last offsets of the ways to the positions just before, taken
        // again as new ones: data with a stride uses them again.
        auto tryOffset = [&](unsigned offset) {
            if (offset > i || triedAt[offset] == i + 1 || data[i] != data[i - offset]) return;
            const unsigned longest = finder.matchLength(i, i - offset);
            if (longest >= 2) copies(offset, longest, longest);
        };
        for (size_t d = 0; d <= limits.recentReach && d <= i; ++d) {
            const Arrival* list = &table[(i - d) * limits.copies];
            for (unsigned s = 0; s < counts[i - d]; ++s) tryOffset(list[s].offset);
            if (bestCopy[i - d].cost != kUnreached) tryOffset(bestCopy[i - d].offset);
        }
        // A favourite's match here is one shorter than at the position
        // before, where it went on: only a new match needs the suffix array.
        if (favouritesAt + 1 != i) std::fill(favouriteLength.begin(), favouriteLength.end(), 0u);
        favouritesAt = i;
        for (size_t k = 0; k < favourites.size(); ++k) {
            const unsigned offset = favourites[k];
            unsigned longest = 0;
            if (favouriteLength[k] > 1) longest = favouriteLength[k] - 1;
            else if (offset <= i && data[i] == data[i - offset])
                longest = finder.matchLength(i, i - offset);
            favouriteLength[k] = longest;
            if (longest >= 2 && triedAt[offset] != i + 1) copies(offset, longest, longest);
        }
    }

    // Copies from the last offset at position i: after a literal run of up to
    // literalReach bytes that follows any copy kept at the position where the
    // run begins, or after the cheapest literal run here, whatever its length.
    // For each offset only the cheapest way to it is taken on.
    void repeats(size_t i) {
        candidates.clear();
        auto offer = [&](unsigned offset, uint32_t cost, uint8_t from, uint8_t literals) {
            if (offset > i || data[i] != data[i - offset]) return;
            if (repeatAt[offset] == i + 1) {
                Candidate& c = candidates[repeatSlot[offset]];
                if (cost < c.cost) c = Candidate{offset, cost, from, literals};
                return;
            }
            repeatAt[offset] = i + 1;
            repeatSlot[offset] = static_cast<unsigned>(candidates.size());
            candidates.push_back(Candidate{offset, cost, from, literals});
        };
        for (size_t d = 1; d <= limits.literalReach && d <= i; ++d) {
            const Arrival* list = &table[(i - d) * limits.copies];
            const uint32_t run = 8 * static_cast<uint32_t>(d) + gammaBits(static_cast<unsigned>(d));
            const Arrival& best = bestCopy[i - d];
            for (unsigned s = 0; s < counts[i - d]; ++s) {
                if (list[s].cost > best.cost + worth(list[s].offset)) continue;
                offer(list[s].offset, list[s].cost + run + 1, static_cast<uint8_t>(s),
                      static_cast<uint8_t>(d));
            }
            if (best.cost != kUnreached)
                offer(best.offset, best.cost + run + (best.kind == Kind::Start ? 0 : 1), kFromCopy,
                      static_cast<uint8_t>(d));
        }
        if (bestLiteral[i].cost != kUnreached)
            offer(bestLiteral[i].offset, bestLiteral[i].cost, kFromLiteral, 0);
        for (const Candidate& c : candidates) {
            const unsigned longest = finder.matchLength(i, i - c.offset);
            forLengths(1, longest, limits.allLengthsUpTo, [&](unsigned l) {
                add(i + l,
                    Arrival{c.cost + 1 + gammaBits(l), l, static_cast<uint16_t>(c.offset), c.from,
                            c.literals, Kind::Repeat},
                    l == longest);
            });
        }
    }

    // How much dearer than the cheapest arrival at a position one with a
    // given last offset may be and still be kept: the cheapest arrival can
    // take the same offset as a new one where the other copies from it again,
    // which costs the offset's code and byte instead of a bit; chains of
    // one-byte copies from the last offset (a new offset copies two bytes or
    // more) can save more, which the margin allows for.
    uint32_t worth(unsigned offset) const {
        return limits.everyOffset ? kUnreached / 2 : 24 + gammaBits((offset - 1) / 128 + 1);
    }

    // Whether the offset matches again within a literal run's reach after
    // the position, so that a copy from it as the last offset can follow.
    bool matchesSoon(size_t position, unsigned offset) const {
        const size_t end = std::min(size, position + limits.literalReach + 1);
        for (size_t j = position + 1; j < end; ++j)
            if (data[j] == data[j - offset]) return true;
        return false;
    }

    // The offsets that are nearest for some length at the most positions:
    // the strides of the data (a screen's rows, a sprite's frames), tried
    // everywhere.
    void pickFavourites() {
        std::vector<unsigned> count(std::min<size_t>(size, kMaxOffset) + 1, 0);
        for (size_t i = 0; i < size; ++i)
            for (const MatchFinder::Match* m = finder.nearestBegin(i); m != finder.nearestEnd(i);
                 ++m)
                ++count[m->offset];
        for (unsigned offset = 1; offset < count.size(); ++offset)
            if (count[offset] > 0) favourites.push_back(offset);
        const size_t kept = std::min<size_t>(favourites.size(), limits.favouriteOffsets);
        std::partial_sort(favourites.begin(), favourites.begin() + static_cast<long>(kept),
                          favourites.end(), [&](unsigned a, unsigned b) {
                              return count[a] != count[b] ? count[a] > count[b] : a < b;
                          });
        favourites.resize(kept);
        favouriteLength.assign(kept, 0);
    }

    // The chain of the two bytes at position i (other pairs may share it).
    unsigned chainKey(size_t i) const {
        const unsigned pair = static_cast<unsigned>(data[i]) << 8 | data[i + 1];
        return (pair * 2654435761u) >> (32 - chainBits);
    }

    // Keeps the cheapest copy arriving at a position and, for those that go
    // as far as their offset matches, the cheapest few, one per last offset,
    // in no order: the ones a later copy from the last offset may follow.
    // (A copy that stops where its offset still matches and is taken up
    // again after a literal would be cheaper not stopped.)
    void add(size_t position, const Arrival& arrival, bool whole) {
        if (arrival.cost < bestCopy[position].cost) bestCopy[position] = arrival;
        if (!whole || arrival.cost > bestCopy[position].cost + worth(arrival.offset)) return;
        Arrival* list = &table[position * limits.copies];
        const unsigned count = counts[position];
        // The copies of one offset that go as far as it matches all end at the
        // end of its match, so each offset's latest place in a list is kept:
        // an offset already in this list is found at once.
        const unsigned offset = arrival.offset;
        if (listedAt[offset] == position + 1 && listedSlot[offset] < count &&
            list[listedSlot[offset]].offset == offset) {
            const unsigned slot = listedSlot[offset];
            if (list[slot].cost <= arrival.cost) return;
            list[slot] = arrival;
            if (slot == worst[position]) findWorst(position);
            return;
        }
        if (count == limits.copies && arrival.cost >= list[worst[position]].cost) return;
        if (!matchesSoon(position, offset)) return;
        unsigned slot = count;
        if (count < limits.copies) counts[position] = static_cast<uint8_t>(count + 1);
        else slot = worst[position];
        list[slot] = arrival;
        listedAt[offset] = position + 1;
        listedSlot[offset] = static_cast<uint8_t>(slot);
        if (count < limits.copies) {
            if (count == 0 || arrival.cost > list[worst[position]].cost)
                worst[position] = static_cast<uint8_t>(slot);
        } else {
            findWorst(position);
        }
    }

    void findWorst(size_t position) {
        const Arrival* list = &table[position * limits.copies];
        unsigned at = 0;
        for (unsigned k = 1; k < counts[position]; ++k)
            if (list[k].cost > list[at].cost) at = k;
        worst[position] = static_cast<uint8_t>(at);
    }

    // A queue of the starts of literal runs in one size class, the cheapest
    // at its head (entries before head have left the window).
    struct Origin {
        size_t at;
        long long value;  // cost of the copy there and of its indicator, - 8 * at
    };
    struct Window {
        std::vector<Origin> entries;
        size_t head = 0;
    };
    // A copy from the last offset to try at the position in hand.
    struct Candidate {
        unsigned offset;
        uint32_t cost;  // up to the copy, its literal run included
        uint8_t from;
        uint8_t literals;
    };
    const uint8_t* data;
    // Earlier positions by the two bytes there, as chains: a small table
    // for a small input.
    unsigned chainBits;
    std::vector<int> chainHead;
    std::vector<int> chainPrev;
    size_t size;
    SearchLimits limits;
    MatchFinder finder;
    std::vector<unsigned> favourites;
    std::vector<unsigned> favouriteLength;  // each one's match at favouritesAt
    size_t favouritesAt = 0;
    std::vector<size_t> triedAt;   // per offset, 1 + the last position it was tried at as a new one
    std::vector<size_t> repeatAt;  // and as the last offset
    std::vector<unsigned> repeatSlot = std::vector<unsigned>(repeatAt.size(), 0);
    std::vector<Candidate> candidates;
    // Per position, the arrivals ending in a whole copy, and which is dearest.
    std::unique_ptr<Arrival[]> table;
    std::vector<uint8_t> counts;
    std::vector<uint8_t> worst;
    // Per offset, 1 + the position of the list it was last put in, and where.
    std::vector<size_t> listedAt = std::vector<size_t>(repeatAt.size(), 0);
    std::vector<uint8_t> listedSlot = std::vector<uint8_t>(repeatAt.size(), 0);
    // Per position, the cheapest arrival ending in a copy (or the start).
    std::vector<Arrival> bestCopy;
    // Per position, the cheapest literal run ending there.
    std::vector<Arrival> bestLiteral;
    std::vector<Window> windows;  // per size class of literal run lengths
};

Zx0Packed emit(const uint8_t* data, size_t size, const std::vector<Parser::Block>& blocks,
               bool backwards) {
    Zx0Packed packed;
    std::vector<uint8_t>& out = packed.bytes;
    BitWriter writer(out, backwards);
    size_t at = 0;
    // How far the unpacked output runs ahead of the packed bytes read, most.
    long long ahead = std::numeric_limits<long long>::min();
    for (size_t b = 0; b < blocks.size(); ++b) {
        const Parser::Block& block = blocks[b];
        switch (block.kind) {
            case Kind::Literal:
                if (b > 0) writer.bit(false);
                writer.gamma(block.length, false);
                for (unsigned k = 0; k < block.length; ++k) writer.byte(data[at + k]);
                break;
            case Kind::Repeat:
                writer.bit(false);
                writer.gamma(block.length, false);
                break;
            case Kind::NewOffset: {
                const unsigned low = (block.offset - 1) % 128;
                writer.bit(true);
                writer.gamma((block.offset - 1) / 128 + 1, !backwards);
                writer.byte(static_cast<uint8_t>((backwards ? low : 127 - low) << 1));
                writer.shareLowBit();
                writer.gamma(block.length - 1, false);
                break;
            }
            case Kind::Start: break;
        }
        at += block.length;
        ahead = std::max(ahead, static_cast<long long>(at) - static_cast<long long>(out.size()));
    }
    writer.bit(true);
    writer.gamma(kEndCode, !backwards);
    const long long delta =
        static_cast<long long>(out.size()) - static_cast<long long>(size) + ahead;
    packed.delta = static_cast<int>(std::max(0LL, delta));
    return packed;
}

// ---- Reading ----

class Unpacker {
public:
    Unpacker(const uint8_t* data, size_t size, bool backwards, size_t limit)
        : data(data), size(size), backwards(backwards), limit(limit) {}

    Zx0Unpacked run() {
        Zx0Unpacked result;
        if (!unpack()) {
            result.error = error;
            if (backwards) result.error += " (counted from the end)";
        }
        if (backwards) std::reverse(out.begin(), out.end());
        result.bytes = std::move(out);
        return result;
    }

private:
    bool unpack() {
        unsigned offset = 1;
        unsigned length = 0;
        for (;;) {
            // A literal.
            if (!gamma(false, length) || !literal(length)) return false;
            bool indicator;
            if (!bit(indicator)) return false;
            if (!indicator) {
                // A copy from the last offset.
                if (!gamma(false, length) || !copy(offset, length) || !bit(indicator)) return false;
                if (!indicator) continue;
            }
            // Copies from new offsets, until a 0 leads back to a literal.
            while (indicator) {
                unsigned code;
                if (!gamma(!backwards, code)) return false;
                if (code == kEndCode) return finish();
                if (code > kEndCode)
                    return fail("the offset code at byte " + std::to_string(lastRead()) +
                                " is out of range");
                uint8_t low;
                if (!byte(low)) return false;
                offset = backwards ? (code - 1) * 128 + (low >> 1) + 1u : code * 128 - (low >> 1);
                shared = (low & 1) != 0;
                sharing = true;
                if (!gamma(false, length) || !copy(offset, length + 1) || !bit(indicator))
                    return false;
            }
        }
    }

    bool finish() {
        if (at < size)
            return fail(std::to_string(size - at) +
                        (size - at == 1 ? " byte follows" : " bytes follow") +
                        " the end marker, from byte " + std::to_string(at));
        return true;
    }

    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }
    bool endsEarly() { return fail("the packed data ends early at byte " + std::to_string(at)); }
    size_t lastRead() const { return at > 0 ? at - 1 : 0; }

    uint8_t input(size_t k) const { return backwards ? data[size - 1 - k] : data[k]; }

    bool byte(uint8_t& value) {
        if (at >= size) return endsEarly();
        value = input(at++);
        return true;
    }

    bool bit(bool& value) {
        if (sharing) {
            sharing = false;
            value = shared;
            return true;
        }
        if (mask == 0) {
            if (!byte(bits)) return false;
            mask = 0x80;
        }
        value = (bits & mask) != 0;
        mask >>= 1;
        return true;
    }

    // Interlaced Elias gamma; invert for γ'. Numbers too big for any length
    // (or, for γ', beyond the end code) stop the reading.
    bool gamma(bool invert, unsigned& value) {
        value = 1;
        for (;;) {
            bool more;
            if (!bit(more)) return false;
            if (more == !backwards) return true;
            bool digit;
            if (!bit(digit)) return false;
            value = value << 1 | ((digit != invert) ? 1u : 0u);
            if (value >= (invert ? 2 * kEndCode : 1u << 17))
                return fail((invert ? "the offset code at byte " : "the length code at byte ") +
                            std::to_string(lastRead()) + " is too long");
        }
    }

    bool literal(unsigned length) {
        if (length > limit - out.size()) return tooLong();
        for (unsigned k = 0; k < length; ++k) {
            uint8_t value;
            if (!byte(value)) return false;
            out.push_back(value);
        }
        return true;
    }

    bool copy(unsigned offset, unsigned length) {
        if (offset > out.size())
            return fail("the copy at byte " + std::to_string(lastRead()) + " reaches back " +
                        std::to_string(offset) + " bytes, before the start of the output");
        if (length > limit - out.size()) return tooLong();
        // The bytes from offset back repeat with that period, so whole
        // periods already written are copied at once, doubling each time.
        const size_t start = out.size();
        out.resize(start + length);
        uint8_t* const to = out.data() + start;
        size_t done = 0;
        while (done < length) {
            const size_t period = (offset + done) / offset * offset;
            const size_t chunk = std::min<size_t>(length - done, period);
            std::memcpy(to + done, to + done - period, chunk);
            done += chunk;
        }
        return true;
    }

    bool tooLong() {
        return fail("the unpacked data would be longer than " + grouped(limit) +
                    " bytes, at byte " + std::to_string(lastRead()));
    }

    const uint8_t* data;
    size_t size;
    bool backwards;
    size_t limit;
    size_t at = 0;
    uint8_t bits = 0;
    unsigned mask = 0;
    bool sharing = false;
    bool shared = false;
    std::vector<uint8_t> out;
    std::string error;
};

Zx0Packed pack(const uint8_t* data, size_t size, bool backwards, Zx0Search search) {
    if (size == 0) return {};
    const SearchLimits limits = search == Zx0Search::Fast
                                    ? SearchLimits{48, 16, 32, false, 16, 2, 64}
                                    : SearchLimits{128, 64, 255, true, 0, 0, 0};
    if (!backwards) return emit(data, size, Parser(data, size, limits).parse(), false);
    // Backwards: the input turned round, packed, and the result turned round.
    const std::vector<uint8_t> reversed(std::make_reverse_iterator(data + size),
                                        std::make_reverse_iterator(data));
    Zx0Packed packed =
        emit(reversed.data(), size, Parser(reversed.data(), size, limits).parse(), true);
    std::reverse(packed.bytes.begin(), packed.bytes.end());
    return packed;
}

}  // namespace

Zx0Packed zx0Pack(const uint8_t* data, size_t size, bool backwards, Zx0Search search) {
    return pack(data, size, backwards, search);
}

Zx0Packed zx0Pack(const std::vector<uint8_t>& data, bool backwards, Zx0Search search) {
    return pack(data.data(), data.size(), backwards, search);
}

Zx0Unpacked zx0Unpack(const uint8_t* data, size_t size, bool backwards, size_t limit) {
    return Unpacker(data, size, backwards, limit).run();
}

Zx0Unpacked zx0Unpack(const std::vector<uint8_t>& data, bool backwards, size_t limit) {
    return zx0Unpack(data.data(), data.size(), backwards, limit);
}

Zx0Checked zx0PackChecked(const uint8_t* data, size_t size, bool backwards) {
    Zx0Checked checked;
    if (size == 0) {
        checked.error = "there are no bytes to pack";
        return checked;
    }
    if (size > kZx0MaxUnpacked) {
        checked.error = "the data is " + grouped(size) + " bytes long, more than the " +
                        grouped(kZx0MaxUnpacked) + " bytes that can be packed";
        return checked;
    }
    checked.packed = zx0Pack(data, size, backwards);
    const Zx0Unpacked back = zx0Unpack(checked.packed.bytes, backwards);
    if (!back.error.empty()) {
        checked.error = "the packed data does not unpack: " + back.error;
        return checked;
    }
    const size_t common = std::min(size, back.bytes.size());
    const size_t first =
        static_cast<size_t>(std::mismatch(data, data + common, back.bytes.begin()).first - data);
    if (first < common)
        checked.error = "the packed data unpacks to a different byte at byte " +
                        std::to_string(first) + " (" + std::to_string(back.bytes[first]) +
                        " instead of " + std::to_string(data[first]) + ")";
    else if (back.bytes.size() != size)
        checked.error = "the packed data unpacks to " + grouped(back.bytes.size()) +
                        " bytes instead of " + grouped(size);
    return checked;
}

Zx0Checked zx0PackChecked(const std::vector<uint8_t>& data, bool backwards) {
    return zx0PackChecked(data.data(), data.size(), backwards);
}

Zx0Frames zx0PackFrames(const std::vector<ByteRange>& frames, bool backwards) {
    Zx0Frames result;
    std::vector<uint8_t> body;
    for (size_t f = 0; f < frames.size(); ++f) {
        Zx0Checked checked = zx0PackChecked(frames[f].data, frames[f].size, backwards);
        if (!checked.error.empty()) {
            result = Zx0Frames{};
            result.error = "frame " + std::to_string(f + 1) + ": " + checked.error;
            return result;
        }
        const size_t offset = 2 * frames.size() + body.size();
        if (offset > 0xFFFF) {
            result = Zx0Frames{};
            result.error = "frame " + std::to_string(f + 1) + " would start at byte " +
                           grouped(offset) + ", beyond the 65,535 a table entry can hold";
            return result;
        }
        result.offsets.push_back(static_cast<unsigned>(offset));
        result.packedSizes.push_back(checked.packed.bytes.size());
        result.deltas.push_back(checked.packed.delta);
        body.insert(body.end(), checked.packed.bytes.begin(), checked.packed.bytes.end());
    }
    for (unsigned offset : result.offsets) appendLe16(result.bytes, offset);
    result.bytes.insert(result.bytes.end(), body.begin(), body.end());
    return result;
}
