// libFuzzer target for the screen snapshot reader (see fuzz/run). Every file
// of 1 byte up to a whole screen loads (a short one leaves the rest blank),
// an empty or a longer one is refused with a message beginning with the
// path, and a loaded screen written again is a whole screen that reads back
// to the same bytes.
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "files/ScreenFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const LoadResult snapshot = readScreen("fuzz.scr", bytes);
    if (!snapshot.document) {
        FUZZ_CHECK(size == 0 || size > 6912);
        FUZZ_CHECK(snapshot.error.rfind("fuzz.scr ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(size >= 1 && size <= 6912);
    const Layer& screen = *snapshot.document->firstFrame;
    FUZZ_CHECK(screen.width == 256 && screen.height == 192 && !screen.next && !screen.previews[0]);
    const std::vector<uint8_t> written = writeScreen(*snapshot.document);
    FUZZ_CHECK(written.size() == 6912);
    // A whole screen is kept exactly.
    if (size == 6912) FUZZ_CHECK(written == bytes);
    const LoadResult back = readScreen("fuzz.scr", written);
    FUZZ_CHECK(back.document && writeScreen(*back.document) == written);
    return 0;
}
