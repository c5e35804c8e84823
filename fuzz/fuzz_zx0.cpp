// libFuzzer target for ZX0 packing (see fuzz/run). The first byte chooses:
// unpacking the rest as packed data, forward or backwards, under a limit
// taken from the input (any result stays within it, and what unpacks packs
// again and comes back; a refusal names a byte), or packing up to 48 bytes,
// which must unpack to themselves (one direction plainly, the other through
// the checked pack).
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "pack/Zx0.h"

namespace {

using Bytes = std::vector<uint8_t>;

void roundTrip(const Bytes& data, bool backwards) {
    const Zx0Packed packed = zx0Pack(data, backwards);
    FUZZ_CHECK(packed.delta >= 0);
    const Zx0Unpacked back = zx0Unpack(packed.bytes, backwards);
    FUZZ_CHECK(back.error.empty() && back.bytes == data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // Mostly unpacking, which is fast; packing (slow under the sanitizers)
    // one input in 32.
    const int mode = input.number(0, 63);
    const bool backwards = (mode & 1) != 0;
    if (mode < 62) {
        const size_t limit = input.flag() ? kZx0MaxUnpacked : static_cast<size_t>(input.number(0, 4095));
        const Bytes packed = input.rest();
        const Zx0Unpacked result = zx0Unpack(packed, backwards, limit);
        FUZZ_CHECK(result.bytes.size() <= limit);
        if (result.error.empty()) {
            FUZZ_CHECK(!result.bytes.empty());
            if (result.bytes.size() <= 16) roundTrip(result.bytes, backwards);
        } else {
            FUZZ_CHECK(result.error.find(" byte ") != std::string::npos);
        }
        return 0;
    }
    const Bytes bytes = input.bytes(48);
    if (bytes.empty()) return 0;
    roundTrip(bytes, backwards);
    const Zx0Checked checked = zx0PackChecked(bytes, !backwards);
    FUZZ_CHECK(checked.error.empty());
    return 0;
}
