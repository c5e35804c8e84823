#pragma once
// Reading and writing whole graphics. Readers take the bytes they were given
// and never use one they did not read; every failure comes back as the text
// the user is shown (in a "Warning!" box), beginning with the path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/ImageCodec.h"
#include "model/Document.h"

extern const char* const kFileWarningCaption;  // "Warning!"

struct LoadResult {
    std::unique_ptr<Document> document;  // null when the load failed
    std::string error;                   // message for the user; may be empty on failure
};

// The loader: opens path, dispatches by its last three characters in upper
// case (TLM native, SCR snapshot, image types), names the graphic after the
// file and sets its path. A loaded Document has modified 0 and previews.
// Image files are read through codec (refused without one) and fitted to
// Spectrum cells; their graphic's path is the image's with ".tlm" for its
// last four characters, so that it saves beside the image.
LoadResult loadGraphic(const std::string& path, const ImageCodec* codec = nullptr);

// Byte-level readers and writers (the whole file in memory).
LoadResult readNative(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> writeNative(const Document& document);
LoadResult readScreen(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> writeScreen(const Document& document);

// Saves document to path: a snapshot when path ends in "SCR" (any case),
// a native file otherwise. Writes a temporary file beside the target and
// renames it over, so a failed save never harms the previous file. On success
// returns "" and updates the document (modified 0; the name from the path for
// a native file). On failure returns the message and changes nothing.
std::string saveGraphic(Document& document, const std::string& path);

// Writes bytes to path through a temporary file and a rename; "" or the reason.
std::string writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);
