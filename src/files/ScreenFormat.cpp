// ZX Spectrum screen snapshots: 6144 pixel bytes in the machine's screen
// order (three thirds of 64 lines; within a third all first lines of its 8
// cell rows, then all second lines, ...) followed by 768 attribute bytes.
#include "files/ScreenFormat.h"

#include <algorithm>
#include <string>

#include "files/FileNames.h"

namespace {

constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 192;
constexpr int kColumns = 32;
constexpr int kRows = 24;
constexpr size_t kThirdBytes = 2048;
constexpr size_t kPixelBytes = 3 * kThirdBytes;
constexpr size_t kAttributeBytes = kColumns * kRows;
constexpr size_t kScreenBytes = kPixelBytes + kAttributeBytes;  // 6912

struct Portion {
    size_t thirds;
    size_t attributes;
};

// Partial screens saved by other tools: only these sizes mean "part of a screen".
Portion portionFor(size_t size) {
    switch (size) {
        case 2048: return {1, 0};
        case 2304: return {1, 256};
        case 4096: return {2, 0};
        case 4608: return {2, 512};
        case 6144: return {3, 0};
        default: return {3, kAttributeBytes};
    }
}

// File offset of pixel line `line` (0-7) of the cell at (row, column).
size_t screenOffset(int row, int line, int column) {
    return static_cast<size_t>(row / 8) * kThirdBytes + static_cast<size_t>(line) * 256 +
           static_cast<size_t>(row % 8) * kColumns + static_cast<size_t>(column);
}

}  // namespace

LoadResult readScreen(const std::string& path, const std::vector<uint8_t>& bytes) {
    LoadResult result;
    // An empty file is no screen cut short: there is nothing of one in it.
    if (bytes.empty()) {
        result.error = invalidFileText(path, "it is empty");
        return result;
    }
    if (bytes.size() > kScreenBytes) {
        result.error = path + " is an invalid screen file!\n\nPerhaps a Windows screensaver?";
        return result;
    }
    const size_t size = bytes.size();
    const Portion portion = portionFor(size);

    auto document = std::make_unique<Document>();
    document->name = graphicNameFromPath(path);
    document->path = path;
    document->layerCount = 1;
    document->frameCount = 1;
    document->firstFrame = makeLayer(kScreenWidth, kScreenHeight);
    Layer& frame = *document->firstFrame;

    // A file of an odd size is read as far as it goes; the rest stays blank.
    const int rows = static_cast<int>(portion.thirds) * 8;
    for (int row = 0; row < rows; ++row)
        for (int line = 0; line < 8; ++line)
            for (int column = 0; column < kColumns; ++column) {
                const size_t at = screenOffset(row, line, column);
                if (at < size) frame.cell(column, row)[line] = bytes[at];
            }

    const size_t attributesAt = portion.thirds * kThirdBytes;
    for (size_t i = 0; i < portion.attributes && attributesAt + i < size; ++i)
        frame.cellAttribute(static_cast<int>(i % kColumns), static_cast<int>(i / kColumns)) =
            bytes[attributesAt + i];

    if (size != kScreenBytes && portion.attributes == kAttributeBytes)
        result.notice = path + " holds " + std::to_string(size) + " bytes, not the " +
                        std::to_string(kScreenBytes) +
                        " of a screen: the rest of the screen is left blank.";
    result.document = std::move(document);
    return result;
}

std::vector<uint8_t> writeScreen(const Document& document) {
    // Cells the frame does not have are written blank, so the output is always
    // a whole screen; the file commands only offer 256 x 192 graphics anyway.
    std::vector<uint8_t> out(kScreenBytes, 0);
    std::fill(out.begin() + kPixelBytes, out.end(), kBlankAttribute);
    const Layer* frame = document.firstFrame.get();
    if (!frame) return out;

    const int rows = std::min(frame->heightChars, kRows);
    const int columns = std::min(frame->widthChars, kColumns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const uint8_t* cell = frame->cell(column, row);
            for (int line = 0; line < 8; ++line) out[screenOffset(row, line, column)] = cell[line];
            out[kPixelBytes + static_cast<size_t>(row) * kColumns + column] = cell[8];
        }
    return out;
}
