#pragma once
// Replacing a file so that a failure never harms the one already there.
//
// The path is first followed through any symbolic links (chains and relative
// targets included) to the file they name; that file is the one replaced, and
// the links stay links. Then:
// - a regular file, or a path where nothing is yet, is replaced by writing a
//   temporary file beside it, flushing it to disk, giving it the old file's
//   permission bits (a new file gets what the umask allows) and renaming it
//   over the file; the folder is flushed after the rename. A failure at any
//   step removes the temporary file and leaves the old file as it was.
// - a folder is refused.
// - anything else (a pipe, a device such as /dev/null) is written in place:
//   opened for writing without being created or truncated, never renamed
//   over. A pipe that nobody reads from is refused rather than waited for.
//
// Every function returns "" or the reason it failed, a sentence the callers
// show after "<path> can't be saved: " or similar.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes the temporary file whose path it is given (created empty and closed)
// and returns "" or the reason it failed.
using TemporaryFileWriter = std::function<std::string(const std::string& tempPath)>;

// Replaces path (as above) with what writeTemp puts in the temporary file.
// For a path that is not a regular file the temporary file lies in the
// system's temporary folder and its bytes are then copied into path in place.
std::string replaceFileWith(const std::string& path, const TemporaryFileWriter& writeTemp);

// Replaces path (as above) with bytes.
std::string writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

// True for the name of a temporary file that replacing left behind when the
// program was killed in the middle (".<name>.XXXXXX.tmp"). Such a file is
// harmless: it is hidden, its type is "tmp", which no loader takes for a
// graphic, and it is only ever renamed over its target by the save that made
// it, so it never shadows or replaces anything. It may be deleted at will.
bool isReplacingLeftover(const std::string& fileName);
