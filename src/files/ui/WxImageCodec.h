#pragma once
// Image files through the toolkit's image classes: the format of a file read
// is recognised from its content, the format of a file written from the
// path's extension. Scaling picks the nearest pixel, so pixel art stays crisp,
// except where a side shrinks by an exact whole factor (512 x 384 to 256 x 192):
// there the toolkit averages each whole block of pixels into one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/ImageCodec.h"

class WxImageCodec : public ImageCodec {
public:
    // Makes sure every image format handler is registered.
    WxImageCodec();
    bool load(const std::string& path, RgbImage& out) const override;
    RgbImage rescale(const RgbImage& image, int width, int height) const override;
    bool loadForImport(const std::string& path, RgbImage& out) const override;
    // An animated GIF gives its frames composed; other pictures one. Only as
    // many frames as keep within the limits of files/ImageWire.h.
    bool loadPictures(const std::string& path, std::vector<RgbaImage>& out) const override;
    // An opaque still picture is scaled by the toolkit as it was decoded,
    // without a copy of it at full size (a large photograph need not fit the
    // limits); one with transparency as scalePicture scales it.
    bool loadPicturesForImport(const std::string& path,
                               std::vector<RgbaImage>& out) const override;
    bool save(const std::string& path, const Pixmap& picture) const override;

    // load and loadForImport of a picture file already read into memory (the
    // picture helper reads it before its sandbox forbids opening files).
    bool decode(const std::vector<uint8_t>& file, RgbImage& out) const;
    bool decodeForImport(const std::vector<uint8_t>& file, RgbImage& out) const;
    // loadPictures and loadPicturesForImport of a file in memory, likewise.
    bool decodePictures(const std::vector<uint8_t>& file, std::vector<RgbaImage>& out) const;
    bool decodePicturesForImport(const std::vector<uint8_t>& file,
                                 std::vector<RgbaImage>& out) const;

    // What the toolkit's decoders said first while the last decode failed
    // (an error or warning message), or "".
    std::string decoderWords() const { return words; }
    // True when one of the registered decoders recognises the file's bytes.
    static bool knownPicture(const std::vector<uint8_t>& file);

    // The picture encoded as the file path would hold it: the format follows
    // the extension (and an XPM names its array after the file). The file
    // itself is not touched.
    bool encode(const std::string& path, const RgbImage& picture, std::vector<uint8_t>& out) const;
    // The same with the pixels of colour key transparent (where the format
    // holds transparency: PNG as alpha, GIF as its transparent index).
    bool encode(const std::string& path, const RgbImage& picture, std::optional<Rgb> key,
                std::vector<uint8_t>& out) const;
    // An animated GIF of pictures (one size), each shown delayMs, looping.
    bool encodeAnimation(const std::vector<RgbImage>& pictures, int delayMs, std::optional<Rgb> key,
                         std::vector<uint8_t>& out) const;

private:
    mutable std::string words;
};
