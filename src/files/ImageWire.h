#pragma once
// How pictures travel between the programs and tilmora-image: a picture is
// the four bytes "TRGB", its width and height as 32-bit little-endian numbers,
// then width * height * 3 bytes of RGB, rows top to bottom. Whatever arrives
// is checked against its own header before it is believed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/ImageCodec.h"

// The largest picture side the programs decode, and the largest picture file.
// Anything larger is refused before a decoder sees it.
constexpr int kMaxPictureSide = 16384;
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

constexpr std::size_t kRgbMessageHeaderBytes = 12;

std::vector<uint8_t> rgbMessage(const RgbImage& image);
// The picture in bytes, or nothing when they are not exactly one message of a
// picture no wider than maxWidth and no taller than maxHeight (and not empty).
std::optional<RgbImage> readRgbMessage(const std::vector<uint8_t>& bytes,
                                       int maxWidth = kMaxPictureSide,
                                       int maxHeight = kMaxPictureSide);

// Several pictures, one message after another (an animation's frames): all of
// them, or nothing when the bytes are not exactly 1 to maxCount whole
// messages of pictures of one size.
std::optional<std::vector<RgbImage>> readRgbMessages(const std::vector<uint8_t>& bytes,
                                                     std::size_t maxCount);

// Pictures with their transparency travel the same way as "TRGA" messages
// with width * height * 4 bytes of RGBA. A file's pictures (an animation's
// frames, composed) are at most kMaxPictureFrames of one size, and all of
// them together at most kMaxPicturesPixels pixels: the limits count every
// frame, so a long animation cannot get round them.
constexpr std::size_t kMaxPictureFrames = 256;
constexpr std::size_t kRgbaMessagesLimitBytes = std::size_t{64} << 20;  // a helper's answer
constexpr std::size_t kMaxPicturesPixels =
    (kRgbaMessagesLimitBytes - kMaxPictureFrames * kRgbMessageHeaderBytes) / 4;

std::vector<uint8_t> rgbaMessage(const RgbaImage& image);
// True when count pictures of width x height keep within the limits above.
bool picturesWithinLimits(std::size_t count, long long width, long long height);
// All the pictures in bytes, or nothing when they are not exactly 1 to
// kMaxPictureFrames whole messages of pictures of one size within the limits.
std::optional<std::vector<RgbaImage>> readRgbaMessages(const std::vector<uint8_t>& bytes);

// A request handed to a helper that was started ahead and waits for it (the
// words it would otherwise have had as its arguments): the words' total size
// with their terminating NULs as a 32-bit little-endian number, then each
// word and a NUL. Whatever input the request has follows.
constexpr std::size_t kRequestHeaderBytes = 4;
constexpr std::size_t kMaxRequestBytes = 16384;
std::vector<uint8_t> requestMessage(const std::vector<std::string>& words);
// The size of the words after a request's header; nothing when too large.
std::optional<std::size_t> requestWordsSize(const uint8_t* header);
// The words of a request's body; nothing unless every word is NUL-terminated
// and not empty.
std::optional<std::vector<std::string>> requestWords(const std::vector<uint8_t>& body);

// Why the helper could not decode a picture. It answers a failed decode with
// a "TERR" message instead of pictures: the kind, two numbers (the declared
// size, where the kind has one), and for a decoder's own words at most
// kMaxFailureTextBytes of printable ASCII. The sentence the user reads is
// made here from the kind, so that a hostile picture can put no more than
// that bounded plain text in front of the user.
struct PictureFailure {
    enum class Kind : uint32_t {
        Unreadable = 1,      // the file could not be read
        FileTooLarge = 2,    // beyond kMaxPictureFileBytes
        TooLarge = 3,        // declares a side beyond kMaxPictureSide
        NotAPicture = 4,     // no decoder knows it
        Truncated = 5,       // ends before its format's end
        DecoderStopped = 6,  // the decoder refused it; text holds its words, if any
        TooManyPixels = 7,   // decoded, but more pixels in all than an answer may hold
    };
    Kind kind = Kind::DecoderStopped;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string text;
};

constexpr std::size_t kFailureHeaderBytes = 20;
constexpr std::size_t kMaxFailureTextBytes = 160;

// Text fit to travel in a failure: every byte outside printable ASCII a
// space, runs of spaces one, no spaces at the ends, cut to
// kMaxFailureTextBytes.
std::string plainFailureText(const std::string& text);
std::vector<uint8_t> failureMessage(const PictureFailure& failure);
// The failure in bytes, or nothing unless they are exactly one message of a
// known kind whose text is plain and within bounds.
std::optional<PictureFailure> readFailureMessage(const std::vector<uint8_t>& bytes);
// The reason as the user reads it after "is an invalid file: ".
std::string failureReason(const PictureFailure& failure);
