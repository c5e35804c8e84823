// Image files (BMP, GIF, JPG, ...) are decoded and scaled by the codec and
// fitted to Spectrum cells here. The graphic is meant to be saved beside the
// image as a native file of the same base name.
#include "files/ImageImport.h"

#include <algorithm>
#include <cstddef>
#include <fstream>

#include "files/FileNames.h"
#include "files/ImageFit.h"
#include "files/ImageWire.h"
#include "files/PictureHeader.h"

namespace {

// Turns a picture file into a fitted document in three stages. readImportPictures refuses a bad
// header and has the codec decode the rest, prepareImport makes equal-sized frames by cutting or
// scaling, and importedGraphic fits them into a document; importImageFile runs the whole chain.
// Between the first two stages and their callers a failure travels as text in error and a user's
// stop as the stopped flag, so a stop is not shown as a bad file. The codec is lent the progress
// pointer just around its calls and set back to null afterwards.
LoadResult failure(std::string text) {
    LoadResult r;
    r.error = std::move(text);
    return r;
}

}  // namespace

namespace {

// The first bytes of a file, as many as a header needs; nothing when it
// cannot be opened.
std::optional<std::vector<uint8_t>> fileHead(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<uint8_t> head(65536);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early, but gcount still gives the bytes that
    // arrived. An empty file thus yields an empty vector, distinct from the nullopt of one that
    // cannot be opened.
    head.resize(static_cast<std::size_t>(file.gcount()));
    return head;
}

}  // namespace

std::string scaledText(int fromWidth, int fromHeight, int toWidth, int toHeight) {
    return "scaled from " + std::to_string(fromWidth) + " \u00d7 " + std::to_string(fromHeight) +
           " to " + std::to_string(toWidth) + " \u00d7 " + std::to_string(toHeight);
}

std::optional<std::pair<int, int>> pictureFileSize(const std::string& path) {
    const auto head = fileHead(path);
    if (!head) return std::nullopt;
    const auto size = declaredPictureSize(head->data(), head->size());
    // The upper bound keeps the casts to int below from losing anything; a size out of range
    // counts as unknown.
    if (!size || size->width <= 0 || size->height <= 0 || size->width > (1 << 30) ||
        size->height > (1 << 30))
        return std::nullopt;
    return std::pair{static_cast<int>(size->width), static_cast<int>(size->height)};
}

// An empty result means no problem was found, not that the file will decode: a file that cannot be
// opened, or whose header gives no size, also passes and is left to the decoder.
std::string pictureFileProblem(const std::string& path) {
    const auto head = fileHead(path);
    if (!head) return "";  // the decoder's own failure says it
    if (head->empty()) return invalidFileText(path, "it is empty");
    const auto size = declaredPictureSize(head->data(), head->size());
    if (size && (size->width > kMaxPictureSide || size->height > kMaxPictureSide))
        return invalidFileText(path, std::to_string(size->width) + " \u00d7 " +
                                         std::to_string(size->height) + " pixels is beyond the " +
                                         std::to_string(kMaxPictureSide) + "-pixel limit");
    return "";
}

// Partial cells at the right and bottom edges count as whole ones. A 256 x 192 frame has 32 * 24 =
// 768 cells and takes 768 * 17 = 13056 from the byte limit; the division rounds down, so a frame
// that fits in part is not counted.
int framesThatFit(int width, int height, int count) {
    const int cells = ((width + 7) / 8) * ((height + 7) / 8);
    if (cells <= 0 || count <= 0) return 0;
    return std::min({count, kMaxImportFrames, kImportFrameBytesLimit / (cells * 17)});
}

// All or nothing: one bad picture clears the frames already made. The error "invalid" is a marker
// that prepareImport replaces with a message naming the path, while sheetCutProblem's text is
// passed on as it is.
PreparedPictures preparePictures(const std::vector<RgbaImage>& decoded, const SheetCut& sheet,
                                 const ImageCodec& codec, Progress* progress) {
    PreparedPictures out;
    bool scaledAny = false;
    for (const RgbaImage& picture : decoded) {
        if (picture.width <= 0 || picture.height <= 0 || !holdsWholeRgba(picture)) {
            out.error = "invalid";
            break;
        }
        // Sheet cells keep their full size and skip the scaling below; prepareImport later refuses
        // cells that are too large.
        if (sheet.kind != SheetCut::Kind::None) {
            out.error = sheetCutProblem(sheet, picture.width, picture.height);
            if (!out.error.empty()) break;
            for (RgbaImage& cell : cutSheet(picture, sheet)) out.frames.push_back(std::move(cell));
            continue;
        }
        const FittedSize size = fittedSize(picture.width, picture.height);
        // A picture so long and thin that a side would shrink to nothing is refused.
        if (size.width <= 0 || size.height <= 0) {
            out.error = "invalid";
            break;
        }
        if (!size.rescale) {
            out.frames.push_back(picture);
            continue;
        }
        // Without a sheet each picture gives one frame, so the frames so far are the pictures
        // done: 3 of 12 reports 0.25. A false answer means stop.
        if (progress &&
            !progress->report(ProgressStep::Scale, static_cast<double>(out.frames.size()) /
                                                       static_cast<double>(decoded.size()))) {
            out = PreparedPictures{};
            out.stopped = true;
            return out;
        }
        scaledAny = true;
        codec.reportTo(progress);
        RgbaImage scaled = scalePicture(codec, picture, size.width, size.height);
        codec.reportTo(nullptr);
        // Must come before the size check, since a scaling given up halfway could otherwise be
        // reported as an invalid picture.
        if (progress && progress->stopped()) {
            out = PreparedPictures{};
            out.stopped = true;
            return out;
        }
        // A failed scaling comes back empty and is caught here.
        if (scaled.width != size.width || scaled.height != size.height) {
            out.error = "invalid";
            break;
        }
        out.frames.push_back(std::move(scaled));
    }
    if (out.frames.empty() && out.error.empty()) out.error = "invalid";
    if (!out.error.empty()) out.frames.clear();
    // The closing report can still be answered with a stop, which discards the finished frames
    // too.
    if (scaledAny && progress && out.error.empty() && !progress->report(ProgressStep::Scale, 1.0)) {
        out = PreparedPictures{};
        out.stopped = true;
    }
    return out;
}

std::string framesFitQuestion(int keep, int count) {
    return "Only " + std::to_string(keep) + " of the " + std::to_string(count) +
           " frames fit into one graphic. Import the first " + std::to_string(keep) + "?";
}

std::string undecodedText(const std::string& path, const ImageCodec* codec) {
    const std::string reason = codec ? codec->lastFailure() : std::string();
    return reason.empty() ? path + " is an invalid file!" : invalidFileText(path, reason);
}

// The header is checked before the codec is called, so a picture beyond the side limit is refused
// without being decoded.
PreparedPictures readImportPictures(const std::string& path, const ImageCodec* codec,
                                    const SheetCut& sheet, Progress* progress) {
    // Without a sheet the pictures are scaled where they are decoded.
    if (std::string problem = pictureFileProblem(path); !problem.empty()) {
        PreparedPictures out;
        out.error = std::move(problem);
        return out;
    }
    std::vector<RgbaImage> decoded;
    const bool whole = sheet.kind == SheetCut::Kind::None;
    PreparedPictures out;
    if (progress && !progress->report(ProgressStep::Decode, 0.0)) {
        out.stopped = true;
        return out;
    }
    if (codec) codec->reportTo(progress);
    // A null codec leaves read false and ends in undecodedText. With a sheet the pictures are
    // loaded unscaled, because the cut is measured on the full-size picture.
    const bool read =
        codec &&
        (whole ? codec->loadPicturesForImport(path, decoded) : codec->loadPictures(path, decoded));
    if (codec) codec->reportTo(nullptr);
    // Tested before read, because a load that gave up on request may also return false and would
    // then be reported as an invalid file.
    if (progress && (progress->stopped() || !progress->report(ProgressStep::Decode, 1.0))) {
        out.stopped = true;
        return out;
    }
    if (!read || decoded.empty()) {
        out.error = undecodedText(path, codec);
        return out;
    }
    // Dereferencing codec is sound here: read can be true only when it is not null.
    return prepareImport(path, decoded, sheet, *codec, progress);
}

// Takes pictures already decoded; path serves for the messages and for looking up the size in the
// file's header.
PreparedPictures prepareImport(const std::string& path, const std::vector<RgbaImage>& decoded,
                               const SheetCut& sheet, const ImageCodec& codec,
                               Progress* progress) {
    const std::string invalid = path + " is an invalid file!";
    PreparedPictures out = preparePictures(decoded, sheet, codec, progress);
    if (out.stopped) return out;
    if (out.error == "invalid") out.error = invalid;
    // A picture shrunk to fit says so, with the size of the file's picture
    // (the codec may have scaled it already where it was decoded).
    if (out.error.empty() && sheet.kind == SheetCut::Kind::None && !out.frames.empty() &&
        !decoded.empty()) {
        std::pair<int, int> from{decoded[0].width, decoded[0].height};
        // The header's size is used only when neither side is smaller than the decoded one. A 1024
        // x 768 file that the codec already shrank to 256 x 192 is thus described as scaled from
        // 1024 × 768.
        if (const auto declared = pictureFileSize(path);
            declared && declared->first >= from.first && declared->second >= from.second)
            from = *declared;
        const RgbaImage& to = out.frames[0];
        if (from.first != to.width || from.second != to.height)
            out.scaled = scaledText(from.first, from.second, to.width, to.height);
    }
    // Every frame of a graphic has one size, at most 256 x 192.
    for (const RgbaImage& frame : out.frames)
        if (frame.width != out.frames[0].width || frame.height != out.frames[0].height ||
            frame.width > kMaxWidth || frame.height > kMaxHeight) {
            // The break has to follow at once, as clear empties the vector this loop is walking.
            out.frames.clear();
            out.error = invalid;
            break;
        }
    return out;
}

// Frames beyond the limit of framesThatFit are dropped from the end without a message, so a caller
// that wants to ask must do so first. Null when there are no frames or the fitting yields no
// document.
std::unique_ptr<Document> importedGraphic(const std::vector<RgbaImage>& frames,
                                          const FitOptions& options, const std::string& path,
                                          Progress* progress) {
    if (frames.empty()) return nullptr;
    const int keep = framesThatFit(frames[0].width, frames[0].height,
                                   static_cast<int>(frames.size()));
    std::unique_ptr<Document> document;
    if (keep == static_cast<int>(frames.size())) {
        document = fitGraphic(frames, options, progress);
    } else {
        const std::vector<RgbaImage> kept(frames.begin(), frames.begin() + keep);
        document = fitGraphic(kept, options, progress);
    }
    if (!document) return nullptr;
    document->name = graphicNameFromPath(path);
    document->path = (path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string()) + ".tlm";
    return document;
}

LoadResult importImageFile(const std::string& path, const ImageCodec* codec,
                           const ImportSettings& settings, Progress* progress) {
    PreparedPictures pictures = readImportPictures(path, codec, settings.sheet, progress);
    if (!pictures.error.empty()) return failure(pictures.error);
    LoadResult result;
    // A stop returns neither document nor error, which lets the caller tell it from a failure.
    if (pictures.stopped) return result;
    result.document = importedGraphic(pictures.frames, settings.fit, path, progress);
    return result;
}
