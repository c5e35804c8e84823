#pragma once
// Opening and saving whole graphics, whatever their file type. Readers take
// the bytes they were given and never use one they did not read; every
// failure comes back as the text the user is shown (in a "Warning!" box),
// beginning with the path.
//
// The byte-level formats and the safe file replacing live in their own
// headers, included here for the callers that open and save.
#include <string>

#include "files/FileReplacing.h"
#include "files/ImageCodec.h"
#include "files/LoadResult.h"
#include "files/NativeFormat.h"
#include "files/ScreenFormat.h"
#include "model/Document.h"

// The loader: opens path, dispatches by its file type (fileTypeOf: native,
// snapshot, pictures), names the graphic after the
// file and sets its path. A loaded Document has modified 0 and previews.
// Image files are read through codec (see importImageFile).
LoadResult loadGraphic(const std::string& path, const ImageCodec* codec = nullptr);
// The same, importing pictures with the given settings.
struct ImportSettings;
LoadResult loadGraphic(const std::string& path, const ImageCodec* codec,
                       const ImportSettings& import);

// Saves document to path: a snapshot when its file type is a screen, a
// native file otherwise, through writeFileReplacing, so a failed save never
// harms the previous file. On success returns "" and updates the document
// (modified 0; the name from the path for a native file). On failure returns
// the message and changes nothing.
std::string saveGraphic(Document& document, const std::string& path);
