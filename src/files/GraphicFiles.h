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
// A packed native file or snapshot (".tlm.zx0", ".scr.zx0") is unpacked
// first (forward or backwards); damaged packed data ends in "<path> is
// damaged: " and the unpacker's reason.
// Image files are read through codec (see importImageFile).
LoadResult loadGraphic(const std::string& path, const ImageCodec* codec = nullptr);
// The same, importing pictures with the given settings.
struct ImportSettings;
LoadResult loadGraphic(const std::string& path, const ImageCodec* codec,
                       const ImportSettings& import);

// Saves document to path: a snapshot when its file type is a screen, a
// native file otherwise, packed with ZX0 (forward, and checked to unpack
// again) when the name ends in ".zx0", through writeFileReplacing, so a failed save never
// harms the previous file. On success returns "" and updates the document
// (modified 0; the name from the path for a native file). On failure returns
// the message and changes nothing.
// packing: as the name says (".zx0": forward), or packed whatever the name.
enum class SavePacking { ByName, Zx0, Zx0Backwards };
std::string saveGraphic(Document& document, const std::string& path,
                        SavePacking packing = SavePacking::ByName);
