// The program's own graphic file: a 14-byte header ("Tlm", 0, version 0 8,
// layer count, frame count - 1, width, height; numbers 16-bit little-endian)
// followed by one block per frame: 9 bytes per cell, then, for a masked
// graphic, the 8 mask rows of every cell.
#include "files/NativeFormat.h"

#include <algorithm>
#include <cstring>

#include "files/ByteOrder.h"
#include "files/FileNames.h"

namespace {

// Four bytes of signature, two of version and four 16-bit numbers: 4 + 2 + 8 = 14.
constexpr size_t kHeaderBytes = 14;
// Only this much of a file is ever looked at; a graphic within the frame
// limit always fits.
constexpr size_t kReadLimit = 45000;
// Must stay among the versions readNative accepts (0, 6 and 8), or saved graphics could not be
// opened again.
constexpr uint8_t kWrittenVersion = 8;
constexpr int kMaxFrames = 32;
// A cell in memory ends with an attribute byte as well; the file leaves it out for masks, so their
// rows are packed 8 bytes to a cell.
constexpr int kMaskRowBytes = 8;

LoadResult fail(const std::string& path, const char* why) {
    LoadResult r;
    r.error = path + why;
    return r;
}

// "<path> is an invalid file: <reason>".
LoadResult invalid(const std::string& path, const std::string& reason) {
    LoadResult r;
    r.error = invalidFileText(path, reason);
    return r;
}

std::string truncatedAt(size_t size) { return "truncated at byte " + std::to_string(size); }

// Writes the mask rows of every cell; a missing or odd-sized mask gives blank rows.
void appendMaskRows(std::vector<uint8_t>& out, const Layer* mask, size_t cellCount) {
    for (size_t c = 0; c < cellCount; ++c) {
        const size_t at = c * kCellBytes;
        if (mask && at + kMaskRowBytes <= mask->cells.size())
            out.insert(out.end(), mask->cells.begin() + at,
                       mask->cells.begin() + at + kMaskRowBytes);
        else out.insert(out.end(), kMaskRowBytes, 0);
    }
}

// The frame's cells, cut or padded with blank cells to cellCount.
void appendCells(std::vector<uint8_t>& out, const Layer& frame, size_t cellCount) {
    const size_t want = cellCount * kCellBytes;
    const size_t have = std::min(want, frame.cells.size());
    out.insert(out.end(), frame.cells.begin(), frame.cells.begin() + have);
    // The position counts from the start of the frame, so the attribute lands right even when the
    // data stops in mid-cell: with 20 bytes present, 20 to 25 become 0 and 26 (26 % 9 == 8) the
    // blank attribute.
    for (size_t at = have; at < want; ++at)
        out.push_back(at % kCellBytes == 8 ? kBlankAttribute : 0);
}

}  // namespace

// Each header field is read after the size is known to reach it, and the limits are checked before
// a layer is made, so a refused file gives an error and no document. Bytes after the last block
// are ignored.
LoadResult readNative(const std::string& path, const std::vector<uint8_t>& bytes) {
    const size_t size = std::min(bytes.size(), kReadLimit);
    const uint8_t* data = bytes.data();

    if (bytes.empty()) return invalid(path, "it is empty");
    // Compares no more than the file has, so a two-byte "Tl" passes here and is reported as
    // truncated below, not as foreign.
    if (std::memcmp(data, "Tlm\0", std::min<size_t>(size, 4)) != 0)
        return invalid(path, "not a Tilmora graphic");
    if (size < 6) return invalid(path, truncatedAt(size));
    const uint8_t versionHigh = data[4];
    const uint8_t version = data[5];
    if (versionHigh != 0 || (version != 0 && version != 6 && version != 8))
        return fail(path, " has an invalid version!");
    if (size < kHeaderBytes) return invalid(path, truncatedAt(size));

    const unsigned layers = readLe16(data + 6);
    const unsigned lastFrame = readLe16(data + 8);
    const unsigned width = readLe16(data + 10);
    const unsigned height = readLe16(data + 12);

    const std::string pixels = std::to_string(width) + " \u00d7 " + std::to_string(height) +
                               " pixels";
    if (width > kMaxWidth || height > kMaxHeight)
        return invalid(path, pixels + " is beyond the " + std::to_string(kMaxWidth) +
                                 " \u00d7 " + std::to_string(kMaxHeight) + " limit");
    if (width == 0 || height == 0) return invalid(path, pixels + " is no graphic");
    if (layers == 0 || layers > 2)
        return invalid(path, std::to_string(layers) + " layers (a graphic has 1, or 2 with a mask)");
    if (version == 0 && (layers != 1 || lastFrame != 0))
        return invalid(path, "a first-version file with a mask or frames");
    // The header stores the frame count minus one: 31 is the largest value let through, and 32 is
    // refused as 33 frames.
    if (lastFrame >= static_cast<unsigned>(kMaxFrames))
        return invalid(path, std::to_string(lastFrame + 1) + " frames is beyond the " +
                                 std::to_string(kMaxFrames) + "-frame limit");

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // Sides round up to whole cells: 20 pixels need (20 + 7) / 8 = 3.
    const size_t cellCount = static_cast<size_t>((w + 7) / 8) * static_cast<size_t>((h + 7) / 8);
    const size_t blockBytes = cellCount * (kCellBytes + (layers == 2 ? kMaskRowBytes : 0));
    const size_t frames = lastFrame + 1;
    // A 256 x 192 graphic without a mask has 768 cells, 6912 bytes a frame: six frames need 41486
    // bytes and fit, seven need 48398 and are refused.
    const size_t needed = kHeaderBytes + frames * blockBytes;
    if (needed > kReadLimit)
        return invalid(path, std::to_string(needed) + " bytes is beyond the " +
                                 std::to_string(kReadLimit) + "-byte limit");
    // The copies below do no range checks of their own and rely on this one.
    if (size < needed) return invalid(path, truncatedAt(size));

    auto document = std::make_unique<Document>();
    document->name = graphicNameFromPath(path);
    document->path = path;
    document->layerCount = static_cast<int>(layers);
    document->frameCount = static_cast<int>(frames);

    const uint8_t* p = data + kHeaderBytes;
    // Points at the pointer the next frame goes into, first the document's, then the last frame's
    // next, so frames chain in file order with no special case for the first.
    std::unique_ptr<Layer>* link = &document->firstFrame;
    for (size_t f = 0; f < frames; ++f) {
        *link = makeLayer(w, h);
        Layer& frame = **link;
        std::copy(p, p + cellCount * kCellBytes, frame.cells.begin());
        p += cellCount * kCellBytes;
        if (layers == 2) {
            frame.mask = makeLayer(w, h);
            // p moves by 8 packed bytes while the target moves by a whole cell, which leaves each
            // mask cell's attribute byte as makeLayer set it.
            for (size_t c = 0; c < cellCount; ++c, p += kMaskRowBytes)
                std::copy(p, p + kMaskRowBytes, frame.mask->cells.begin() + c * kCellBytes);
        }
        link = &frame.next;
    }
    document->firstFrame->planes = static_cast<int>(layers);
    document->firstFrame->lastFrame = static_cast<int>(lastFrame);

    LoadResult result;
    result.document = std::move(document);
    return result;
}

std::vector<uint8_t> writeNative(const Document& document) {
    const Layer* first = document.firstFrame.get();
    if (!first) return {};

    // The chain decides how many frames exist; frameCount may only shorten it.
    int frames = 0;
    for (const Layer* l = first; l; l = l->next.get()) ++frames;
    // With five frames chained, a frameCount of 3 writes three, 8 writes five, and 0 is ignored
    // and writes five.
    if (document.frameCount >= 1) frames = std::min(frames, document.frameCount);
    frames = std::min(frames, kMaxFrames);

    const bool withMask = document.layerCount == 2;
    // The first frame's cell count serves for every block; appendCells cuts or pads the others to
    // it, because the reader works out one block size for the whole file.
    const size_t cellCount = static_cast<size_t>(first->widthChars) * first->heightChars;

    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + frames * cellCount * (kCellBytes + kMaskRowBytes));
    out.insert(out.end(), {'T', 'l', 'm', 0, 0, kWrittenVersion});
    appendLe16(out, static_cast<unsigned>(document.layerCount));
    appendLe16(out, static_cast<unsigned>(frames - 1));
    appendLe16(out, static_cast<unsigned>(first->width));
    appendLe16(out, static_cast<unsigned>(first->height));

    const Layer* frame = first;
    for (int f = 0; f < frames; ++f, frame = frame->next.get()) {
        appendCells(out, *frame, cellCount);
        if (withMask) appendMaskRows(out, frame->mask.get(), cellCount);
    }
    return out;
}
