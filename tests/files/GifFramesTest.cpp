/*
 * Builds tiny animated GIFs in memory and checks reading and rewriting their delay, disposal and
 * transparency. tinyGif lays out the blocks byte by byte, gifFrameControls lists one entry per
 * picture, and setGifFrameControls edits the same buffer in place. Changes are therefore checked
 * by reading the buffer again, and refusals by comparing all of it with a copy.
 */
#include "files/GifFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A GIF of 1 x 1 pixel pictures; each picture has a graphic control block
// (transparent flag as given, delay 5) unless control is false. An
// application block before the first picture, as animations carry one.
std::vector<uint8_t> tinyGif(const std::vector<bool>& control, bool transparent) {
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
                                0,   0,   0,   255, 255, 255};
    const std::vector<uint8_t> loop = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E',
                                       '2',  '.',  '0', 3,  1,   0,   0,   0};
    gif.insert(gif.end(), loop.begin(), loop.end());
    for (bool withControl : control) {
        if (withControl) {
            // Bit 0 of the packed byte is the transparent flag; the disposal bits stay 0, which is
            // the value the first test reads before any change.
            const uint8_t packed = transparent ? 1 : 0;
            gif.insert(gif.end(), {0x21, 0xF9, 4, packed, 5, 0, 0, 0});
        }
        gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0});
    }
    gif.push_back(0x3B);
    return gif;
}

TEST(GifFramesTest, DelaysAndDisposalOfEveryPicture) {
    std::vector<uint8_t> gif = tinyGif({true, true, true}, true);
    auto before = gifFrameControls(gif);
    ASSERT_EQ(before.size(), 3u);
    for (const GifFrameControl& frame : before) {
        EXPECT_EQ(frame.delayHundredths, 5);
        EXPECT_EQ(frame.disposal, 0);
        EXPECT_TRUE(frame.transparent);
    }
    // 700 does not fit in one byte (0x02BC), so it shows that both bytes of the little-endian
    // delay are written.
    ASSERT_TRUE(setGifFrameControls(gif, {32, 16, 700}, true));
    const auto after = gifFrameControls(gif);
    ASSERT_EQ(after.size(), 3u);
    const int delays[] = {32, 16, 700};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i].delayHundredths, delays[i]);
        EXPECT_EQ(after[i].disposal, kGifRestoreToBackground);
        EXPECT_TRUE(after[i].transparent);
    }
    // Only the disposal: the delays stay.
    std::vector<uint8_t> opaque = tinyGif({true, true}, false);
    ASSERT_TRUE(setGifFrameControls(opaque, {}, true));
    for (const GifFrameControl& frame : gifFrameControls(opaque)) {
        EXPECT_EQ(frame.delayHundredths, 5);
        EXPECT_EQ(frame.disposal, kGifRestoreToBackground);
    }
}

TEST(GifFramesTest, RefusedAndLeftAsTheyAre) {
    struct Case {
        const char* what;
        std::vector<uint8_t> gif;
        std::vector<int> delays;
    };
    std::vector<uint8_t> cut = tinyGif({true, true}, true);
    // Six bytes take away the trailer and the last picture's image data, leaving only its
    // descriptor at the end.
    cut.resize(cut.size() - 6);
    const Case cases[] = {
        {"a picture without control", tinyGif({true, false}, true), {}},
        {"fewer delays than pictures", tinyGif({true, true}, true), {4}},
        {"no trailer", cut, {}},
        {"not a GIF", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the first case picture 1 could be changed before picture 2 is found to lack a control
        // block; the comparison with c.gif catches such a half-done edit.
        std::vector<uint8_t> gif = c.gif;
        EXPECT_FALSE(setGifFrameControls(gif, c.delays, true));
        EXPECT_EQ(gif, c.gif);
    }
    EXPECT_TRUE(gifFrameControls(cut).empty());
    const auto partial = gifFrameControls(tinyGif({false, true}, false));
    ASSERT_EQ(partial.size(), 2u);
    // A picture without a control block still gets an entry, with delay -1, so indexes keep
    // matching the pictures.
    EXPECT_EQ(partial[0].delayHundredths, -1);
    EXPECT_EQ(partial[1].delayHundredths, 5);
}

}  // namespace
