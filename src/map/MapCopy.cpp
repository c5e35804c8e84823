/*
 * Writes a map with its tile set's whereabouts as lines of text and reads it back. Writer and
 * reader share one fixed order: the first line, the keyed lines from size to types, then the word
 * tiles and a line of numbers for each map row. The reader walks the lines with a single position
 * and gives up at the first one that is out of place, malformed or out of range. A change to the
 * order or to a key must therefore be made on both sides.
 */
#include "map/MapCopy.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "files/LineEscape.h"

namespace {

constexpr std::string_view kFirstLine = "tilmora map copy 1";

// Whole numbers separated by one character (' ' or ','); false at anything
// else or a number outside 0 .. highest.
bool parseNumbers(std::string_view text, char separator, long highest, std::vector<long>& out) {
    out.clear();
    // Empty text is a valid list of no numbers, which a map without tile types needs. Callers that
    // want a certain count check the size of out.
    if (text.empty()) return true;
    std::size_t start = 0;
    for (;;) {
        // Past the last separator find gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const std::string_view item = text.substr(start, end - start);
        // An empty item means a doubled or trailing separator, as in "1,,2" or "1,". Six digits at
        // most keep value below 1000000, so the sum cannot overflow before it is compared with
        // highest.
        if (item.empty() || item.size() > 6) return false;
        long value = 0;
        for (char c : item) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > highest) return false;
        out.push_back(value);
        if (end == text.size()) return true;
        start = end + 1;
    }
}

bool parsePair(std::string_view text, long lowest, long highest, int& a, int& b) {
    std::vector<long> numbers;
    // The upper bound is checked while parsing and the lower one below; a and b are left alone
    // unless both numbers pass.
    if (!parseNumbers(text, ' ', highest, numbers) || numbers.size() != 2) return false;
    if (numbers[0] < lowest || numbers[1] < lowest) return false;
    a = static_cast<int>(numbers[0]);
    b = static_cast<int>(numbers[1]);
    return true;
}

}  // namespace

std::vector<uint8_t> writeMapCopy(const MapCopy& copy) {
    const TileMap& map = copy.map;
    std::string text(kFirstLine);
    // Each item begins with the line break that ends the item before it, so the last row needs one
    // of its own at the end.
    text += "\nsize " + std::to_string(map.width) + " " + std::to_string(map.height);
    text += "\nscreen " + std::to_string(map.screenWidth) + " " + std::to_string(map.screenHeight);
    text += "\ntile " + std::to_string(copy.tileSize.columns) + " " +
            std::to_string(copy.tileSize.rows);
    text += "\ncount " + std::to_string(copy.tileCount);
    // Names and paths go through escapeLine because the reader splits the text at line breaks
    // before it looks at any key.
    text += "\ntile-set-copy " + escapeLine(copy.tileSetCopy);
    text += "\ntile-set-path " + escapeLine(copy.tileSetPath);
    for (const std::string& name : copy.types.names) text += "\nname " + escapeLine(name);
    // The space after the key is written even when there are no types, since the reader requires
    // it.
    text += "\ntypes ";
    for (std::size_t n = 0; n < copy.types.types.size(); ++n)
        text += (n ? " " : "") + std::to_string(copy.types.types[n]);
    text.reserve(text.size() + map.tiles.size() * 4 + 16);
    text += "\ntiles";
    for (int y = 0; y < map.height; ++y) {
        text += "\n";
        for (int x = 0; x < map.width; ++x) {
            if (x) text += ",";
            text += std::to_string(map.at(x, y));
        }
    }
    // Without this break the reader would take the last row as cut short and refuse the copy.
    text += "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::optional<MapCopy> readMapCopy(const std::vector<uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::size_t at = 0;
    // Moves on only when the key matches, so a line that may be absent can be tried for without
    // losing it. The space after the key must match too, which keeps "tile" from accepting a
    // "tile-set-copy" line.
    const auto next = [&](std::string_view key, std::string_view& value) {
        if (at >= lines.size()) return false;
        const std::string_view line = lines[at];
        if (line.size() < key.size() + 1 || line.substr(0, key.size()) != key ||
            line[key.size()] != ' ')
            return false;
        value = line.substr(key.size() + 1);
        ++at;
        return true;
    };
    if (lines.empty() || lines[at++] != kFirstLine) return std::nullopt;

    MapCopy copy;
    std::string_view value;
    int width = 0, height = 0, screenWidth = 0, screenHeight = 0;
    if (!next("size", value) || !parsePair(value, 1, kMaxMapSide, width, height))
        return std::nullopt;
    if (!next("screen", value) || !parsePair(value, 1, kMaxMapSide, screenWidth, screenHeight))
        return std::nullopt;
    if (!next("tile", value) ||
        !parsePair(value, 1, kMaxTileCells, copy.tileSize.columns, copy.tileSize.rows))
        return std::nullopt;
    std::vector<long> numbers;
    // The size check turns away an empty value as well as two numbers.
    if (!next("count", value) || !parseNumbers(value, ' ', 65536, numbers) || numbers.size() != 1)
        return std::nullopt;
    copy.tileCount = static_cast<int>(numbers[0]);
    if (!next("tile-set-copy", value)) return std::nullopt;
    copy.tileSetCopy = unescapeLine(value);
    if (!next("tile-set-path", value)) return std::nullopt;
    copy.tileSetPath = unescapeLine(value);
    // With neither a copy nor a file named, there would be nothing to restore the tile set from.
    if (copy.tileSetCopy.empty() && copy.tileSetPath.empty()) return std::nullopt;
    // The names read replace whatever a new TileTypes starts with.
    copy.types.names.clear();
    while (next("name", value)) {
        if (copy.types.names.size() >= kTileTypeCount) return std::nullopt;
        copy.types.names.push_back(unescapeLine(value));
    }
    if (!next("types", value) || !parseNumbers(value, ' ', 255, numbers) ||
        numbers.size() > 65536)
        return std::nullopt;
    copy.types.types.assign(numbers.begin(), numbers.end());
    // This word stands alone without a space after it, so next could not match it.
    if (at >= lines.size() || lines[at++] != "tiles") return std::nullopt;
    // The exact count refuses missing and surplus rows alike, and keeps the row loop inside lines.
    if (lines.size() - at != static_cast<std::size_t>(height)) return std::nullopt;
    copy.map = TileMap(width, height, screenWidth, screenHeight);
    for (int y = 0; y < height; ++y) {
        if (!parseNumbers(lines[at++], ',', 65535, numbers) ||
            numbers.size() != static_cast<std::size_t>(width))
            return std::nullopt;
        for (int x = 0; x < width; ++x) copy.map.set(x, y, static_cast<int>(numbers[x]));
    }
    return copy;
}
