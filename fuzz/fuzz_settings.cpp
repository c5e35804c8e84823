// libFuzzer target for the settings reader. Built with clang in a build
// directory of its own, with TILMORA_FUZZ on:
//   CXX=clang++ cmake -S . -B build-fuzz -DTILMORA_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_settings
//   build-fuzz/fuzz_settings -max_len=12000 -max_total_time=60
// Whatever the file holds, every value comes out inside its range.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text =
        settingsText(std::string_view(reinterpret_cast<const char*>(data), size));
    const Settings s = parseSettings(text);
    auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    std::array<int, 5> sorted = s.Priorities;
    std::sort(sorted.begin(), sorted.end());
    if (!within(s.Zoom, 0, 12) || !within(s.Size_wx, 470, 1280) || !within(s.Size_wy, 260, 1024) ||
        !within(s.Cursor_Mode, 0, 2) || !within(s.Ink, 0, 8) || !within(s.Paper, 0, 8) ||
        !within(s.Bright, 0, 2) || !within(s.Flash, 0, 2) || !within(s.NewSize_x, 1, 256) ||
        !within(s.NewSize_y, 1, 192) || !within(s.Interleave, 0, 5) || s.Interleave == 3 ||
        !within(s.AsmType, 0, 7) || !within(s.Eff_pixattr, 0, 2) ||
        sorted != std::array<int, 5>{0, 1, 2, 3, 4})
        std::abort();
    return 0;
}
