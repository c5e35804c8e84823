/*
 * Indexes repeated byte strings so that match queries need no byte-by-byte comparison. The
 * constructor sorts all suffixes, measures the common prefix of each neighbouring pair, and builds
 * a table of minima over power-of-two spans of ranks. matchLength reads one range minimum from it,
 * while leftBound and rightBound widen a range of ranks around a suffix. findNearest combines
 * these with a tree of positions already passed, and must run before the nearest matches are read.
 */
#include "pack/MatchFinder.h"

#include <algorithm>

namespace {

// Suffix array by prefix doubling, each round a counting sort on the ranks of
// the first half with the second half's order given.
std::vector<int> sortSuffixes(const uint8_t* data, int n, std::vector<int>& rank) {
    std::vector<int> sa(n), next(n), order(n), count(std::max(256, n) + 1);
    rank.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        rank[i] = data[i];
        ++count[data[i]];
    }
    for (int c = 1; c < 256; ++c) count[c] += count[c - 1];
    for (int i = n - 1; i >= 0; --i) sa[--count[data[i]]] = i;
    // Otherwise the rank would stay the byte's value and index past the one-entry tables.
    if (n == 1) rank[0] = 0;  // no round below to number the classes from 0
    int classes = 256;
    for (int half = 1; half < n; half <<= 1) {
        // By the second half: those without one first, then in rank order.
        int p = 0;
        for (int i = n - half; i < n; ++i) order[p++] = i;
        for (int j = 0; j < n; ++j)
            if (sa[j] >= half) order[p++] = sa[j] - half;
        std::fill(count.begin(), count.begin() + classes + 1, 0);
        for (int i = 0; i < n; ++i) ++count[rank[i]];
        for (int c = 1; c <= classes; ++c) count[c] += count[c - 1];
        // Going backwards keeps the counting sort stable, so suffixes with equal first halves stay
        // in the order of their second halves.
        for (int j = n - 1; j >= 0; --j) sa[--count[rank[order[j]]]] = order[j];
        // A missing second half gets -1, which differs from every real rank, so a suffix that ends
        // early never ties with a longer one.
        auto second = [&](int i) { return i + half < n ? rank[i + half] : -1; };
        next[sa[0]] = 0;
        for (int j = 1; j < n; ++j) {
            const bool same = rank[sa[j]] == rank[sa[j - 1]] && second(sa[j]) == second(sa[j - 1]);
            next[sa[j]] = next[sa[j - 1]] + (same ? 0 : 1);
        }
        rank.swap(next);
        classes = rank[sa[n - 1]] + 1;
        // Every suffix has its own rank, so further doubling would change nothing.
        if (classes == n) break;
    }
    return sa;
}

// The greatest position inserted so far within a range of ranks.
class LatestPosition {
public:
    explicit LatestPosition(size_t n) {
        while (width < n) width <<= 1;
        tree.assign(2 * width, -1);
    }
    void insert(size_t rank, int position) {
        // Leaves start at width; each step up halves the index, refreshing the maxima as far as
        // the root at 1.
        for (size_t at = rank + width; at > 0; at >>= 1) tree[at] = std::max(tree[at], position);
    }
    int latest(size_t lo, size_t hi) const {
        int best = -1;
        // hi is inclusive, so r starts one past it. An odd l or r marks a node whose parent would
        // reach outside the range, so it is taken singly.
        for (size_t l = lo + width, r = hi + width + 1; l < r; l >>= 1, r >>= 1) {
            if (l & 1) best = std::max(best, tree[l++]);
            if (r & 1) best = std::max(best, tree[--r]);
        }
        return best;
    }

private:
    size_t width = 1;
    std::vector<int> tree;
};

}  // namespace

MatchFinder::MatchFinder(const uint8_t* data, size_t size) : size(size) {
    const int n = static_cast<int>(size);
    if (n == 0) return;
    suffixes = sortSuffixes(data, n, rank);
    // Common prefixes of neighbours in the suffix array (Kasai's walk).
    std::vector<unsigned> lcp(size, 0);
    unsigned h = 0;
    for (int i = 0; i < n; ++i) {
        if (rank[i] == 0) {
            h = 0;
            continue;
        }
        const int j = suffixes[rank[i] - 1];
        while (i + static_cast<int>(h) < n && j + static_cast<int>(h) < n &&
               data[i + h] == data[j + h])
            ++h;
        lcp[rank[i]] = h;
        // Dropping the first byte of both suffixes shortens their common prefix by one at most, so
        // the next position starts from h - 1 and the whole walk stays linear. For "abab",
        // position 0 finds 2 and position 1 starts at 1.
        if (h > 0) --h;
    }
    levels.push_back(std::move(lcp));
    for (size_t span = 1; 2 * span <= size; span <<= 1) {
        const std::vector<unsigned>& below = levels.back();
        std::vector<unsigned> level(size - 2 * span + 1);
        for (size_t r = 0; r < level.size(); ++r) level[r] = std::min(below[r], below[r + span]);
        levels.push_back(std::move(level));
    }
}

unsigned MatchFinder::lcpMin(size_t lo, size_t hi) const {
    // Two spans of the largest power of two that fits cover the range; their overlap does not
    // alter a minimum. For five ranks k is 2, giving spans of four from lo and from hi - 3. An
    // empty range would pass zero to the bit count, which is undefined.
    const auto k = static_cast<size_t>(31 - __builtin_clz(static_cast<unsigned>(hi - lo + 1)));
    return std::min(levels[k][lo], levels[k][hi + 1 - (size_t{1} << k)]);
}

unsigned MatchFinder::matchLength(size_t a, size_t b) const {
    size_t ra = static_cast<size_t>(rank[a]);
    size_t rb = static_cast<size_t>(rank[b]);
    if (ra > rb) std::swap(ra, rb);
    // Starts at ra + 1 because lcp[r] compares rank r with r - 1. Equal positions would make the
    // range empty.
    return lcpMin(ra + 1, rb);
}

// The lowest rank whose suffix shares at least length bytes with the suffix
// at rank (lcp[0] is 0, so the walk stops by rank 0).
size_t MatchFinder::leftBound(size_t at, unsigned length) const {
    size_t end = at + 1;
    for (size_t k = levels.size(); k-- > 0;) {
        const size_t span = size_t{1} << k;
        if (end >= span && levels[k][end - span] >= length) end -= span;
    }
    return end - 1;
}

size_t MatchFinder::rightBound(size_t at, unsigned length) const {
    // Takes spans from longest to shortest, moving on while the minimum in the span is still long
    // enough; begin ends one past the last matching rank.
    size_t begin = at + 1;
    for (size_t k = levels.size(); k-- > 0;) {
        const size_t span = size_t{1} << k;
        if (begin + span <= size && levels[k][begin] >= length) begin += span;
    }
    return begin - 1;
}

void MatchFinder::findNearest(unsigned maxOffset) {
    nearest.clear();
    nearestStart.assign(size + 1, 0);
    LatestPosition seen(size);
    for (size_t i = 0; i < size; ++i) {
        nearestStart[i] = nearest.size();
        const size_t at = static_cast<size_t>(rank[i]);
        unsigned length = 2;
        while (length <= size - i) {
            const size_t lo = leftBound(at, length);
            const size_t hi = rightBound(at, length);
            if (lo == hi) break;
            const int j = seen.latest(lo, hi);
            // Longer lengths narrow the range of ranks, so their latest position is no nearer;
            // once one is missing or too far, the search can stop.
            if (j < 0 || i - static_cast<size_t>(j) > maxOffset) break;
            const unsigned found = matchLength(i, static_cast<size_t>(j));
            nearest.push_back({static_cast<unsigned>(i - static_cast<size_t>(j)), found});
            // This offset already serves every length up to found, so the next match must be
            // longer.
            length = found + 1;
        }
        // Inserted after the search, so a position sees only earlier starts and never itself.
        seen.insert(at, static_cast<int>(i));
    }
    // The extra entry closes the last position's list for nearestEnd.
    nearestStart[size] = nearest.size();
}
