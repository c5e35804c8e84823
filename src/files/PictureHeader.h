#pragma once
// The size a picture file declares in its header, read without decoding it,
// so that a picture too large to be sensible is refused before a decoder
// allocates for it. Knows the import formats: PNG, GIF, BMP, JPEG, PCX, TIFF,
// IFF (ILBM) and XPM.
#include <cstddef>
#include <cstdint>
#include <optional>

struct DeclaredSize {
    long long width = 0;
    long long height = 0;
};

// The declared size, or nothing when the bytes (the start of the file) are
// none of the known formats or too short to tell.
std::optional<DeclaredSize> declaredPictureSize(const uint8_t* data, std::size_t size);

// True when the bytes (a whole file) end before their format says they do:
// a PNG without its closing chunk or with a chunk cut short, a GIF without its
// trailer, a JPEG without its end marker, a BMP shorter than its header
// declares. False for the other formats, which do not tell.
bool pictureEndsEarly(const uint8_t* data, std::size_t size);
