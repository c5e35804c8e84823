#pragma once
// Opening an ordinary picture (BMP, GIF, JPG, ...) as a graphic: decoding
// (every frame of an animation), then cutting a sprite sheet or scaling each
// picture to fit 256 x 192, then colour fitting by the chosen method.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/ColourFit.h"
#include "files/ImageCodec.h"
#include "files/LoadResult.h"
#include "files/SheetCut.h"

// How pictures are imported: the fitting and the sheet cut.
struct ImportSettings {
    FitOptions fit;
    SheetCut sheet;

    bool operator==(const ImportSettings& o) const { return fit == o.fit && sheet == o.sheet; }
};

// The most frames a graphic holds, and the bytes its frames may take (17 per
// cell of every frame), so that its native file stays readable.
constexpr int kMaxImportFrames = 32;
constexpr int kImportFrameBytesLimit = 41984;

// How many of count frames of width x height fit into one graphic.
int framesThatFit(int width, int height, int count);

// The pictures to fit: the decoded ones each scaled to fit 256 x 192 (when
// larger), or, with a sheet cut, the cells of each decoded picture in turn.
// Either the frames or the user's message.
struct PreparedPictures {
    std::vector<RgbaImage> frames;
    std::string error;
    // Said of a picture shrunk to fit: "scaled from 8000 × 8000 to 192 × 192".
    std::string scaled;
    // The progress given asked to stop: neither frames nor an error.
    bool stopped = false;
};

// "scaled from W × H to w × h".
std::string scaledText(int fromWidth, int fromHeight, int toWidth, int toHeight);
// Each picture scaled is reported to progress (when given).
PreparedPictures preparePictures(const std::vector<RgbaImage>& decoded, const SheetCut& sheet,
                                 const ImageCodec& codec, Progress* progress = nullptr);

// preparePictures for the file path's decoded pictures, in the user's words:
// "<path> is an invalid file!" when they cannot be used, a sheet cut that
// does not suit the picture its own message.
PreparedPictures prepareImport(const std::string& path, const std::vector<RgbaImage>& decoded,
                               const SheetCut& sheet, const ImageCodec& codec,
                               Progress* progress = nullptr);

// The question asked when only keep of count frames fit into one graphic.
std::string framesFitQuestion(int keep, int count);

// Why a picture file is refused before it is decoded ("" when the decoder is
// to judge it): empty, or declaring a size beyond the decoder's limit.
std::string pictureFileProblem(const std::string& path);
// The size a picture file declares, when its header tells (without decoding).
std::optional<std::pair<int, int>> pictureFileSize(const std::string& path);

// "<path> is an invalid file: <reason>" for a picture codec could not decode,
// with the reason it gave; "<path> is an invalid file!" when it gave none.
std::string undecodedText(const std::string& path, const ImageCodec* codec);

// Decodes path through codec and prepares its pictures. Every failure to read
// is "<path> is an invalid file" with the codec's reason; a sheet cut that
// does not suit the picture gives its own message. The decoding (its start,
// its wait, its end) and the scaling are reported to progress, when given.
PreparedPictures readImportPictures(const std::string& path, const ImageCodec* codec,
                                    const SheetCut& sheet, Progress* progress = nullptr);

// The graphic of frames (the first framesThatFit of them are taken), fitted,
// modified 0, named after path. Its path is the picture's with ".tlm" for the
// last four characters, so that it saves beside the picture.
// Null when progress (when given) asks to stop.
std::unique_ptr<Document> importedGraphic(const std::vector<RgbaImage>& frames,
                                          const FitOptions& options, const std::string& path,
                                          Progress* progress = nullptr);

// readImportPictures, then importedGraphic.
LoadResult importImageFile(const std::string& path, const ImageCodec* codec,
                           const ImportSettings& settings = {}, Progress* progress = nullptr);
