// The picture messages between the programs and tilmora-image: a round trip,
// and every way a message can lie about itself.
#include <gtest/gtest.h>

#include "files/ImageWire.h"
#include "support/Pictures.h"

namespace {

// Red carries the column and green the row, so a pixel read back from the wrong place changes the
// bytes. The casts keep the low eight bits, so the values would repeat past 256.
RgbImage sample(int w, int h) {
    return rgbImage(w, h, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7};
    });
}

TEST(ImageWire, RoundTrip) {
    // The sides differ, so a width and height read in the wrong order would show.
    const RgbImage image = sample(5, 3);
    const auto back = readRgbMessage(rgbMessage(image));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->rgb, image.rgb);
}

TEST(ImageWire, RefusesMessagesThatDoNotHoldTogether) {
    // The damaged cases below start from this 4 x 2 message, so what differs from an accepted
    // message is the one thing their label names.
    const std::vector<uint8_t> good = rgbMessage(sample(4, 2));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int maxWidth, maxHeight;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, kMaxPictureSide, kMaxPictureSide});
    auto badMagic = good;
    badMagic[0] = 'X';
    cases.push_back({"bad magic", badMagic, kMaxPictureSide, kMaxPictureSide});
    auto shortOne = good;
    // The header still announces 4 x 2 pixels, so the length no longer agrees with it. One byte
    // too many is refused for the same reason.
    shortOne.pop_back();
    cases.push_back({"one byte short", shortOne, kMaxPictureSide, kMaxPictureSide});
    auto longOne = good;
    longOne.push_back(0);
    cases.push_back({"one byte over", longOne, kMaxPictureSide, kMaxPictureSide});
    // The limits are the largest sides accepted: 4 x 2 fails under 3 x 2 and under 4 x 1, and
    // passes under exactly 4 x 2 at the end of the test.
    cases.push_back({"wider than allowed", good, 3, 2});
    cases.push_back({"taller than allowed", good, 4, 1});
    cases.push_back({"no pixels", rgbMessage(RgbImage{}), kMaxPictureSide, kMaxPictureSide});
    auto huge = good;
    // All four bytes are the same, so the width reads as 2^32 - 1 in either byte order.
    huge[4] = huge[5] = huge[6] = huge[7] = 0xFF;  // width 2^32 - 1: the sum must not wrap
    cases.push_back({"absurd width", huge, kMaxPictureSide, kMaxPictureSide});
    for (const Case& c : cases)
        EXPECT_FALSE(readRgbMessage(c.bytes, c.maxWidth, c.maxHeight)) << c.what;
    // The control: the unaltered bytes pass at limits that just admit them.
    EXPECT_TRUE(readRgbMessage(good, 4, 2));
}

TEST(ImageWire, SeveralPicturesInARow) {
    const auto a = rgbMessage(sample(4, 2));
    const auto b = rgbMessage(sample(4, 2));
    // 2 x 4 has as many pixels as 4 x 2, so both messages hold the same number of pixel bytes and
    // the difference lies in the sides they declare.
    const auto other = rgbMessage(sample(2, 4));
    // Messages are laid end to end with nothing between them, so the reader must find where the
    // next one begins from the sizes declared in the one before.
    auto join = [](std::vector<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Three pictures under a limit of three: the count may reach the limit.
    const auto three = readRgbMessages(join({a, b, a}), 3);
    ASSERT_TRUE(three);
    ASSERT_EQ(three->size(), 3u);
    // A second message read from the wrong offset would give other pixels here.
    EXPECT_EQ((*three)[1].rgb, sample(4, 2).rgb);

    auto cut = join({a, b});
    // The first picture stays whole, yet the result is a refusal: a row is read completely or not
    // at all.
    cut.pop_back();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::size_t maxCount;
    } refused[] = {
        {"nothing", {}, 3},
        {"more than allowed", join({a, b, a}), 2},
        {"two sizes", join({a, other}), 3},
        {"the last one cut short", cut, 3},
        {"bytes after the last", join({a, {1, 2}}), 3},
    };
    for (const Case& c : refused) EXPECT_FALSE(readRgbMessages(c.bytes, c.maxCount)) << c.what;
}

// The request a waiting helper reads: its words come back as they went,
// paths with spaces and newlines included; a body that is not whole words is
// refused.
TEST(ImageWire, RequestsKeepTheirWords) {
    const std::vector<std::string> words = {"encode", "/tmp/a b\nc.png", "FF00AA"};
    const std::vector<uint8_t> message = requestMessage(words);
    // The size comes from the header alone, before the body is looked at, so a reader can learn
    // how many bytes to wait for. It does not count the header itself, hence the sum below.
    const auto size = requestWordsSize(message.data());
    ASSERT_TRUE(size);
    ASSERT_EQ(*size + kRequestHeaderBytes, message.size());
    EXPECT_EQ(requestWords({message.begin() + kRequestHeaderBytes, message.end()}), words);

    // A request of no bytes and one announcing too many are both refused from the header, before a
    // body would be read.
    const uint8_t none[4] = {0, 0, 0, 0}, huge[4] = {1, 0x40, 0, 0};
    EXPECT_FALSE(requestWordsSize(none));
    EXPECT_FALSE(requestWordsSize(huge));
    // Each word ends with a zero byte and may not be empty. So these fail in turn: no words, a
    // word without its end, a last word without its end, an empty word alone, and an empty word
    // after a good one.
    for (const std::vector<uint8_t>& body :
         std::vector<std::vector<uint8_t>>{{}, {'a'}, {'a', 0, 'b'}, {0}, {'a', 0, 0}}) {
        EXPECT_FALSE(requestWords(body)) << body.size();
    }
}

}  // namespace

namespace {

// A failure message with its length field and text set by hand.
std::vector<uint8_t> rawFailure(uint32_t kind, const std::string& text, int lengthDelta = 0) {
    // Starts from a real message with no text, which ends right after its length field, so the
    // text can simply be appended. The kind is at byte 4 and the length at bytes 16 to 19, low
    // byte first; a change of that layout must be followed here.
    PictureFailure failure;
    failure.kind = PictureFailure::Kind::Truncated;
    std::vector<uint8_t> bytes = failureMessage(failure);
    bytes[4] = static_cast<uint8_t>(kind);
    // The sum is done in signed arithmetic so that a delta of -1 works: "abc" then claims 2 bytes,
    // and with +1 it claims 4.
    const uint32_t length = static_cast<uint32_t>(static_cast<int>(text.size()) + lengthDelta);
    for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<uint8_t>(length >> (8 * i));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TEST(ImageWireFailure, EachKindComesBackAsTheUsersReason) {
    struct Case {
        PictureFailure failure;
        std::string reason;
    };
    // The sides matter to the two kinds that quote them, and the text to DecoderStopped, which
    // drops the colon when there is none. In the last case each side is below 16384, so the reason
    // is the product, 81,000,000 pixels.
    const Case cases[] = {
        {{PictureFailure::Kind::Unreadable, 0, 0, {}}, "it cannot be read"},
        {{PictureFailure::Kind::FileTooLarge, 0, 0, {}}, "the file is larger than 64 MB"},
        {{PictureFailure::Kind::TooLarge, 30000, 30000, {}},
         "30000 \u00d7 30000 pixels is beyond the 16384-pixel limit"},
        {{PictureFailure::Kind::NotAPicture, 0, 0, {}}, "not a picture this program reads"},
        {{PictureFailure::Kind::Truncated, 0, 0, {}}, "truncated"},
        {{PictureFailure::Kind::DecoderStopped, 0, 0, "Read Error"},
         "the decoder stopped: Read Error"},
        {{PictureFailure::Kind::DecoderStopped, 0, 0, {}}, "the decoder stopped"},
        {{PictureFailure::Kind::TooManyPixels, 9000, 9000, {}},
         "9000 \u00d7 9000 pixels is more than the " + std::to_string(kMaxPicturesPixels) +
             " pixels a picture may have in all"},
    };
    for (const Case& c : cases) {
        const auto back = readFailureMessage(failureMessage(c.failure));
        ASSERT_TRUE(back) << c.reason;
        EXPECT_EQ(failureReason(*back), c.reason);
    }
}

TEST(ImageWireFailure, ADecodersWordsArriveAsBoundedPlainText) {
    // A run of spaces, control characters and bytes beyond ASCII becomes one space, and the ends
    // are trimmed. The newline and escape before "[31m" give one space, while the printable "[31m"
    // stays.
    EXPECT_EQ(plainFailureText("  bad\tCRC\n\x1b[31m in  \xc3\xa9 chunk "), "bad CRC [31m in chunk");
    const std::string flood(1000, 'A');
    EXPECT_EQ(plainFailureText(flood).size(), kMaxFailureTextBytes);
    // What is sent is cut and cleaned the same way.
    const auto back = readFailureMessage(
        failureMessage({PictureFailure::Kind::DecoderStopped, 0, 0, "line\none\x07" + flood}));
    ASSERT_TRUE(back);
    // The newline and the bell each became a space before the cut, so both sides are cut at the
    // same letter.
    EXPECT_EQ(back->text, plainFailureText("line one " + flood));
}

TEST(ImageWireFailure, AMessageThatLiesIsNotBelieved) {
    // The control for the hand-made messages: unaltered, one is accepted.
    EXPECT_TRUE(readFailureMessage(rawFailure(5, "fine")));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> withTail = rawFailure(5, "fine");
    withTail.push_back('!');
    std::vector<uint8_t> otherMagic = rawFailure(5, "fine");
    otherMagic[0] = 'X';
    // The reader refuses unclean or overlong text instead of mending it, although failureMessage
    // would have cleaned it before sending. The length must also match the bytes exactly, in both
    // directions.
    const Case cases[] = {
        {"unknown kind", rawFailure(0, "")},
        {"kind beyond the known", rawFailure(8, "")},
        {"a control character", rawFailure(6, "bell\x07")},
        {"a byte beyond ASCII", rawFailure(6, "caf\xc3\xa9")},
        {"text longer than allowed", rawFailure(6, std::string(kMaxFailureTextBytes + 1, 'a'))},
        {"length longer than the bytes", rawFailure(6, "abc", 1)},
        {"length shorter than the bytes", rawFailure(6, "abc", -1)},
        {"bytes after the message", withTail},
        {"another magic", otherMagic},
        {"a header cut short", std::vector<uint8_t>(withTail.begin(), withTail.begin() + 10)},
        {"a picture message", rgbMessage(sample(2, 2))},
    };
    for (const Case& c : cases) EXPECT_FALSE(readFailureMessage(c.bytes)) << c.what;
}

}  // namespace
