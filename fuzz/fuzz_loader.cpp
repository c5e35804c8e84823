// libFuzzer target for the graphic file readers. Built with clang in a build
// directory of its own, with TILMORA_FUZZ on:
//   CXX=clang++ cmake -S . -B build-fuzz -DTILMORA_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_loader
//   export ASAN_OPTIONS=quarantine_size_mb=0
//   build-fuzz/fuzz_loader -max_len=46000 -max_total_time=60 -fork=2
// The first byte picks the reader (even: native file, odd: screen snapshot),
// the rest is the file. A snapshot always builds full-screen previews, which
// is slow under the sanitizers, so not every input pays for it. A loaded
// native graphic is written again and must read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/GraphicFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool screen = data[0] & 1;
    const std::vector<uint8_t> bytes(data + 1, data + size);

    if (!screen) {
        LoadResult native = readNative("fuzz.tlm", bytes);
        if (native.document) {
            const std::vector<uint8_t> again = writeNative(*native.document);
            LoadResult back = readNative("fuzz.tlm", again);
            if (!back.document || writeNative(*back.document) != again) std::abort();
        } else if (native.error.empty() && !(bytes.size() >= 8 && bytes[6] == 0 && bytes[7] == 0)) {
            std::abort();  // only a layer count of 0 may fail without a message
        }
        return 0;
    }

    LoadResult snapshot = readScreen("fuzz.scr", bytes);
    if (snapshot.document) {
        if (writeScreen(*snapshot.document).size() != 6912) std::abort();
    } else if (bytes.size() <= 6912) {
        std::abort();  // every size up to a whole screen loads
    }
    return 0;
}
