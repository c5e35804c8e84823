// libFuzzer target for the native graphic file reader (see fuzz/run).
// Whatever the bytes, the reader gives a graphic or a message beginning with
// the path; a graphic it gives is whole (its chain as long as its frame count,
// every plane of its size) and written again reads back to the same bytes.
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "files/NativeFormat.h"

namespace {

void checkWhole(const Document& doc) {
    FUZZ_CHECK(doc.layerCount == 1 || doc.layerCount == 2);
    FUZZ_CHECK(doc.firstFrame);
    const int w = doc.firstFrame->width, h = doc.firstFrame->height;
    FUZZ_CHECK(w >= 1 && w <= 256 && h >= 1 && h <= 192);
    int frames = 0;
    for (const Layer* f = doc.firstFrame.get(); f; f = f->next.get(), ++frames) {
        FUZZ_CHECK(f->width == w && f->height == h);
        FUZZ_CHECK(f->cells.size() == static_cast<size_t>(f->cellCount()) * kCellBytes);
        if (doc.layerCount == 2) FUZZ_CHECK(f->mask && f->mask->cells.size() == f->cells.size());
        for (const auto& p : f->previews) FUZZ_CHECK(!p);
    }
    FUZZ_CHECK(frames == doc.frameCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const LoadResult native = readNative("fuzz.tlm", bytes);
    if (!native.document) {
        FUZZ_CHECK(native.error.rfind("fuzz.tlm ", 0) == 0);
        return 0;
    }
    checkWhole(*native.document);
    const std::vector<uint8_t> again = writeNative(*native.document);
    const LoadResult back = readNative("fuzz.tlm", again);
    FUZZ_CHECK(back.document);
    checkWhole(*back.document);
    FUZZ_CHECK(writeNative(*back.document) == again);
    return 0;
}
