/*
 * Keeps two stages of an import: prepared, which depends on the sheet cut alone, and result, which
 * is fitted anew from it on each update that is not stopped while preparing.
 */
#include "files/ImportPreview.h"

#include <utility>

ImportPreview::ImportPreview(std::string path, std::vector<RgbaImage> decoded,
                             const ImageCodec* imageCodec)
    : sourcePath(std::move(path)), pictures(std::move(decoded)), codec(imageCodec) {}

int ImportPreview::framesKept() const {
    // Without frames there is no frames[0] to take the size from.
    if (prepared.frames.empty()) return 0;
    return framesThatFit(prepared.frames[0].width, prepared.frames[0].height, framesFound());
}

void ImportPreview::update(const ImportSettings& settings, Progress* progress) {
    if (!haveSheet || !(settings.sheet == sheet)) {
        sheet = settings.sheet;
        haveSheet = true;
        if (codec) {
            prepared = prepareImport(sourcePath, pictures, sheet, *codec, progress);
            if (prepared.stopped) {
                // sheet already holds the new cut, so without this the next update would take the
                // stopped, empty prepared as current.
                haveSheet = false;
                result.reset();
                return;
            }
        } else {
            prepared = PreparedPictures{};
            prepared.error = sourcePath + " is an invalid file!";
        }
    }
    // A stop during fitting leaves result null but keeps prepared, so the next update with the
    // same cut only fits again.
    result = prepared.error.empty()
                 ? importedGraphic(prepared.frames, settings.fit, sourcePath, progress)
                 : nullptr;
}
