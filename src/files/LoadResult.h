#pragma once
// What reading a graphic gives back: the graphic, or the text the user is
// shown (in a "Warning!" box), beginning with the path.
#include <memory>
#include <string>

#include "model/Document.h"

// Caption of the box that shows a file error.
inline const char* const kFileWarningCaption = "Warning!";

struct LoadResult {
    std::unique_ptr<Document> document;  // null when the load failed
    std::string error;                   // message for the user; may be empty on failure
    // Said to the user about a graphic that did load, but not wholly as the
    // file meant it (beginning with the path); empty when all is well.
    std::string notice;
};

// A file refused, and why: "<path> is an invalid file: it is empty",
// "... not a Tilmora graphic", "... truncated at byte 149", "... 30000 × 30000
// pixels is beyond the 16384-pixel limit".
inline std::string invalidFileText(const std::string& path, const std::string& reason) {
    return path + " is an invalid file: " + reason;
}
