// libFuzzer target for the settings reader. Built with clang in a build
// directory of its own, with TILMORA_FUZZ on:
//   CXX=clang++ cmake -S . -B build-fuzz -DTILMORA_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_settings
//   build-fuzz/fuzz_settings -max_len=12000 -max_total_time=60
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Settings.h"

// Whatever the file holds, every value comes out inside the range its key
// declares, the sort order is an ordering and Interleave never 3.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text =
        settingsText(std::string_view(reinterpret_cast<const char*>(data), size));
    Settings s = parseSettings(text);
    for (const SettingKey& key : settingKeys()) {
        switch (key.kind) {
            case SettingKey::Kind::Number: {
                const int v = *key.number(s);
                if (v < key.minimum || v > key.maximum) std::abort();
                break;
            }
            case SettingKey::Kind::Order:
                if (!isPriorityOrder(*key.order(s))) std::abort();
                break;
            case SettingKey::Kind::Flag:
            case SettingKey::Kind::Path: break;
        }
    }
    if (s.output.custom.Interleave == 3) std::abort();
    return 0;
}
