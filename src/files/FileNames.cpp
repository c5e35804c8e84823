/*
 * Cuts paths and dialog filters into the pieces the file commands need. It works on the text
 * alone, except for fileExists, which asks the file system. Whichever of slash and backslash comes
 * last ends the folder part.
 */
#include "files/FileNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "files/Utf8.h"

namespace {

// Index of the last slash or backslash, or npos when there is none.
size_t lastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

}  // namespace

std::string graphicNameFromPath(std::string_view path) {
    const size_t sep = lastSeparator(path);
    std::string_view file = sep == std::string_view::npos ? path : path.substr(sep + 1);
    // The last four characters are taken as dot and extension, whatever they
    // are; characters, not bytes, so that no character is cut in two.
    std::vector<std::size_t> starts;
    // The subtraction needs each c to be a view into file itself, not into a copy.
    forEachCharacter(file, [&](std::string_view c) {
        starts.push_back(static_cast<std::size_t>(c.data() - file.data()));
    });
    // "tile.tlm" has eight characters, so the cut falls at starts[4] and leaves "tile"; ".tlm" has
    // only four and gives an empty name.
    if (starts.size() <= 4) return std::string();
    return std::string(file.substr(0, starts[starts.size() - 4]));
}

std::string directoryPart(std::string_view path) {
    const size_t sep = lastSeparator(path);
    if (sep == std::string_view::npos) return std::string();
    return std::string(path.substr(0, sep + 1));
}

std::string upperExtension(std::string_view path) {
    // No dot is looked for: "a.c" gives "A.C".
    std::string_view tail = path.size() > 3 ? path.substr(path.size() - 3) : path;
    std::string out(tail);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool fileExists(const std::string& path) {
    struct stat info;
    // lstat doesn't follow a link, so a dangling link counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

std::string withUpperCasePatterns(std::string_view filter) {
    std::string out;
    std::size_t start = 0;
    // Using <= lets an empty last field through, so a closing bar is kept.
    for (int field = 0; start <= filter.size(); ++field) {
        const std::size_t bar = std::min(filter.find('|', start), filter.size());
        const std::string_view part = filter.substr(start, bar - start);
        if (field > 0) out += '|';
        if (field % 2 == 0) {
            out += part;  // a description
        } else {
            std::string patterns(part);
            std::size_t from = 0;
            while (from <= part.size()) {
                const std::size_t semi = std::min(part.find(';', from), part.size());
                std::string upper(part.substr(from, semi - from));
                for (char& c : upper)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                // "*.bmp;*.png" becomes "*.bmp;*.png;*.BMP;*.PNG"; a pattern without lower-case
                // letters isn't repeated.
                if (upper != part.substr(from, semi - from)) patterns += ";" + upper;
                from = semi + 1;
            }
            out += patterns;
        }
        start = bar + 1;
    }
    return out;
}
