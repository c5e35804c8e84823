#pragma once
// What Import would make of a decoded picture under given settings, kept up
// to date as the settings change: the Import dialog shows it, and the editor
// imports exactly what it shows. The cutting or scaling is redone only when
// the sheet cut changes; the fitting on every change.
#include <memory>
#include <string>
#include <vector>

#include "files/ImageImport.h"

class ImportPreview {
public:
    ImportPreview(std::string path, std::vector<RgbaImage> decoded, const ImageCodec* codec);

    // Brings the result in line with settings, reporting the scaling and
    // fitting to progress (when given). When progress asks to stop, the
    // result is left out and the next update starts again.
    void update(const ImportSettings& settings, Progress* progress = nullptr);

    const std::string& path() const { return sourcePath; }
    const std::vector<RgbaImage>& decoded() const { return pictures; }
    // The pictures to fit (cells of a sheet, or scaled pictures).
    const std::vector<RgbaImage>& frames() const { return prepared.frames; }
    // Why the settings give no graphic, or "".
    const std::string& error() const { return prepared.error; }
    // "scaled from 8000 × 8000 to 192 × 192" when the picture was shrunk to
    // fit, or "".
    const std::string& scaled() const { return prepared.scaled; }
    // The fitted graphic of the frames that fit; null when there is an error.
    const Document* graphic() const { return result.get(); }
    // Hands the graphic over (named and with its path, as Import gives it).
    std::unique_ptr<Document> takeGraphic() { return std::move(result); }
    int framesFound() const { return static_cast<int>(prepared.frames.size()); }
    int framesKept() const;

private:
    std::string sourcePath;
    std::vector<RgbaImage> pictures;
    const ImageCodec* codec;
    bool haveSheet = false;
    SheetCut sheet;
    PreparedPictures prepared;
    std::unique_ptr<Document> result;
};
