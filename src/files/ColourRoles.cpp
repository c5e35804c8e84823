#include "files/ColourRoles.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

enum class Role : uint8_t { Unknown, Ink, Paper };

int inkOf(uint8_t attribute) { return attribute & 7; }
int paperOf(uint8_t attribute) { return (attribute >> 3) & 7; }
uint8_t withColours(uint8_t attribute, int ink, int paper) {
    return static_cast<uint8_t>((attribute & 0xC0) | (paper << 3) | ink);
}

// What a cell shows: which of its colours its opaque pixels use, and whether
// any of its pixels is transparent.
struct CellUse {
    bool inkUsed = false, paperUsed = false, clear = false;
};

CellUse useOf(const Layer& frame, int column, int row) {
    CellUse use;
    const int x1 = std::min(frame.width, column * 8 + 8);
    const int y1 = std::min(frame.height, row * 8 + 8);
    for (int y = row * 8; y < y1; ++y)
        for (int x = column * 8; x < x1; ++x) {
            if (frame.mask && frame.mask->pixel(x, y)) {
                use.clear = true;
                continue;
            }
            (frame.pixel(x, y) ? use.inkUsed : use.paperUsed) = true;
        }
    return use;
}

// Inverts the opaque pixels of a cell and swaps its ink and paper: the same
// colours, the other bits.
void turn(Layer& frame, int column, int row, int newInk, int newPaper) {
    const int x1 = std::min(frame.width, column * 8 + 8);
    const int y1 = std::min(frame.height, row * 8 + 8);
    for (int y = row * 8; y < y1; ++y)
        for (int x = column * 8; x < x1; ++x)
            if (!(frame.mask && frame.mask->pixel(x, y))) frame.setPixel(x, y, !frame.pixel(x, y));
    uint8_t& attribute = frame.cellAttribute(column, row);
    attribute = withColours(attribute, newInk, newPaper);
}

// A colour other than c, for the unused half of a one-colour cell.
int otherThan(int c) { return c == 7 ? 0 : 7; }

}  // namespace

void settleColourRoles(Document& document) {
    // What the fitted cells say, over every frame.
    std::array<int, 8> aloneBesideClear{};   // cells of one colour and transparency
    std::array<int, 8> cellsWith{};          // cells showing the colour
    std::array<std::array<int, 8>, 8> pairs{};  // two-colour cells, by colours
    for (Layer* frame = document.firstFrame.get(); frame; frame = frame->next.get())
        for (int row = 0; row < frame->heightChars; ++row)
            for (int column = 0; column < frame->widthChars; ++column) {
                const CellUse use = useOf(*frame, column, row);
                const uint8_t attribute = frame->cellAttribute(column, row);
                const int ink = inkOf(attribute), paper = paperOf(attribute);
                if (use.inkUsed && use.paperUsed && ink != paper) {
                    ++pairs[std::min(ink, paper)][std::max(ink, paper)];
                    ++cellsWith[ink];
                    ++cellsWith[paper];
                } else if (use.inkUsed || use.paperUsed) {
                    const int colour = use.inkUsed ? ink : paper;
                    ++cellsWith[colour];
                    if (use.clear) ++aloneBesideClear[colour];
                }
            }

    std::array<Role, 8> role{};
    for (int c = 0; c < 8; ++c)
        if (aloneBesideClear[c]) role[c] = Role::Ink;
    // The pairs, most common first (ties: lower colours first).
    struct Pair {
        int count, low, high;
    };
    std::vector<Pair> order;
    for (int low = 0; low < 8; ++low)
        for (int high = low + 1; high < 8; ++high)
            if (pairs[low][high]) order.push_back({pairs[low][high], low, high});
    std::stable_sort(order.begin(), order.end(),
                     [](const Pair& a, const Pair& b) { return a.count > b.count; });
    const auto opposite = [](Role r) { return r == Role::Ink ? Role::Paper : Role::Ink; };
    for (const Pair& p : order) {
        Role& low = role[p.low];
        Role& high = role[p.high];
        if (low == Role::Unknown && high == Role::Unknown) {
            high = Role::Ink;
            low = Role::Paper;
        } else if (low == Role::Unknown) {
            low = opposite(high);
        } else if (high == Role::Unknown) {
            high = opposite(low);
        }
    }

    for (Layer* frame = document.firstFrame.get(); frame; frame = frame->next.get())
        for (int row = 0; row < frame->heightChars; ++row)
            for (int column = 0; column < frame->widthChars; ++column) {
                const CellUse use = useOf(*frame, column, row);
                const uint8_t attribute = frame->cellAttribute(column, row);
                const int ink = inkOf(attribute), paper = paperOf(attribute);
                if (use.inkUsed && use.paperUsed && ink != paper) {
                    // Which colour is to be ink here.
                    int wanted = ink;
                    const Role a = role[ink], b = role[paper];
                    if (a == Role::Paper && b != Role::Paper) wanted = paper;
                    else if (a != Role::Ink && b == Role::Ink) wanted = paper;
                    else if (a == b && a != Role::Unknown) {
                        // Both ink or both paper: the colour found in more
                        // cells keeps its role here.
                        const int keeper = cellsWith[paper] > cellsWith[ink] ? paper : ink;
                        const int other = keeper == ink ? paper : ink;
                        wanted = a == Role::Ink ? keeper : other;
                    }
                    if (wanted != ink) turn(*frame, column, row, paper, ink);
                } else if (use.inkUsed != use.paperUsed) {
                    const int colour = use.inkUsed ? ink : paper;
                    // Beside transparency the colour must be ink; alone, it
                    // takes its role, if it has one.
                    const Role r = use.clear ? Role::Ink : role[colour];
                    if (r == Role::Ink && !use.inkUsed)
                        turn(*frame, column, row, colour, otherThan(colour));
                    else if (r == Role::Paper && use.inkUsed)
                        turn(*frame, column, row, otherThan(colour), colour);
                }
            }
}
