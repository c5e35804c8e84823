#pragma once
// Where earlier bytes repeat what follows a position, for the packer: a
// suffix array of the input with its longest-common-prefix table, so that
// the length of any match is known at once, and for every position the
// nearest earlier start of each longer match (nearer offsets are cheaper).
#include <cstddef>
#include <cstdint>
#include <vector>

class MatchFinder {
public:
    MatchFinder(const uint8_t* data, size_t size);

    // How many bytes from position a equal those from position b (a != b);
    // the comparison runs to the end of the input, so matches may overlap.
    unsigned matchLength(size_t a, size_t b) const;

    struct Match {
        unsigned offset;  // back from the position: 1 is the byte before it
        unsigned length;
    };
    // For every position, the matches with offsets up to maxOffset of length
    // 2 or more, nearest first, each longer than the one before: for any
    // length, the nearest offset that gives it. Filled by findNearest.
    void findNearest(unsigned maxOffset);
    const Match* nearestBegin(size_t position) const { return nearest.data() + nearestStart[position]; }
    const Match* nearestEnd(size_t position) const { return nearest.data() + nearestStart[position + 1]; }

private:
    unsigned lcpMin(size_t lo, size_t hi) const;  // min of lcp[lo..hi], lo <= hi
    size_t leftBound(size_t rank, unsigned length) const;
    size_t rightBound(size_t rank, unsigned length) const;

    size_t size;
    std::vector<int> suffixes;  // the suffix array
    std::vector<int> rank;      // its inverse
    // levels[k][r] = the least lcp over ranks r .. r + 2^k - 1, where lcp[r]
    // is the common prefix of the suffixes at ranks r - 1 and r.
    std::vector<std::vector<unsigned>> levels;
    std::vector<Match> nearest;
    std::vector<size_t> nearestStart;
};
