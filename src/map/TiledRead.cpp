/*
 * Reads a Tiled map, as XML or JSON, into a LoadedMap with one tile layer, one tile set and that
 * set's graphic. Either reader fills the same RawMap, and buildMap then works on that alone: it
 * lays the chunks into one grid, finds the single tile set in use, loads it, gets its tiles from a
 * native graphic or a picture, and numbers the cells. Flipped tiles become extra tiles at the end
 * of the set. Problems travel as a thrown Refusal, which readTiledMap turns into the error text.
 * Outside files are reached only through MapFileAccess.
 */
#include "map/TiledRead.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "files/ColourFit.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/NativeFormat.h"
#include "map/TiledData.h"
#include "map/TiledWrite.h"

namespace {

using json = nlohmann::json;

constexpr size_t kMapFileLimit = size_t{64} << 20;
constexpr int kMaxGroupDepth = 32;
constexpr int kMaxJsonDepth = 64;
// The product is taken in long, as the cell counts compared with it are.
constexpr long kMostChunkCells = long{kMaxMapSide} * kMaxMapSide;

// What a reader found wrong; caught once, turned into the user's message.
struct Refusal {
    std::string why;
};
// The text becomes the middle of a sentence: readTiledMap puts the path and "can't be opened: "
// before it and a full stop after it. Word it as a clause without an end mark.
[[noreturn]] void refuse(std::string why) { throw Refusal{std::move(why)}; }

// ---- What both forms hold, as read. ----

struct RawTileSet {
    long firstGid = 1;
    std::string source;  // an external tile set's file, as the map names it
    std::string file;    // the file it was read from
    std::string folder;  // for the paths it names
    std::string name;
    int tileWidth = 0, tileHeight = 0;
    // A count or columns of -1 means the file didn't give it; stockFromGraphic and
    // stockFromPicture then work it out themselves.
    int tileCount = -1, columns = -1, margin = 0, spacing = 0;
    std::string image;
    std::optional<Rgb> trans;
    std::map<int, int> typeProperties;       // tile id -> int property "type"
    std::map<int, std::string> typeClasses;  // tile id -> "type" or "class" attribute
    std::string graphic;                     // Tilmora's own graphic, as named
    std::optional<std::vector<std::string>> typeNames;
    bool loaded = false;  // embedded, or read from its file
};

// A rectangle of cells at a place counted in tiles, which may be negative. gids holds exactly
// width * height numbers, row by row; buildMap copies rows on that understanding. A layer that
// isn't split becomes one chunk at 0, 0.
struct RawChunk {
    long x = 0, y = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> gids;
};

struct RawMap {
    std::string orientation = "orthogonal";
    long width = 0, height = 0;
    long tileWidth = 0, tileHeight = 0;
    bool infinite = false;
    std::optional<long> screenWidth, screenHeight;
    std::vector<RawTileSet> tileSets;
    // Set by the first tile layer met. Later tile layers, and object and image layers, only add
    // their names to leftOut.
    bool haveLayer = false;
    std::vector<RawChunk> chunks;
    // Running total of cells over the chunks, kept by checkChunk.
    long chunkCells = 0;
    std::vector<std::string> leftOut;
};

// Keeps the trailing slash, so that a name can be appended directly: "maps/a.tmx" gives "maps/",
// and a bare "a.tmx" gives "".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name starting with '/' stands by itself; others are taken relative to folder.
std::string joined(const std::string& folder, const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return folder + name;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Takes digits with an optional leading minus, and nothing else: no plus sign, space or fraction.
// Eleven characters are just enough for "-2147483648" and also bound the sum. The result can lie
// outside an int, so callers clamp or check it before narrowing.
std::optional<long> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 11) return std::nullopt;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -v : v;
}

// Reads RRGGBB with or without '#', and drops a leading alpha pair. "#80ff00ff" loses "80" and
// gives red 255, green 0, blue 255. Other lengths or a non-hex character give no colour rather
// than a refusal.
std::optional<Rgb> colourOf(std::string text) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    if (text.size() == 8) text.erase(0, 2);  // #AARRGGBB
    if (text.size() != 6) return std::nullopt;
    unsigned v = 0;
    for (const char c : text) {
        const int d = std::isxdigit(static_cast<unsigned char>(c))
                          ? (std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                          : std::tolower(c) - 'a' + 10)
                          : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

// Splits into lines whose index is the type number, so blank lines must stay: "a\n\nb" makes b
// number 2. A carriage return before the line break is dropped, and lines past kTileTypeCount are
// ignored.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= text.size() && out.size() < kTileTypeCount) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

void addChunk(RawMap& raw, RawChunk chunk) {
    raw.chunks.push_back(std::move(chunk));
}

// The room a chunk of width x height may take: refused past the limit.
void checkChunk(RawMap& raw, long width, long height) {
    // Both sides are bounded before they are multiplied below, and callers come here before
    // decoding, so the product can't overflow and no huge layer is ever allocated.
    if (width < 1 || height < 1 || width > kMaxMapSide || height > kMaxMapSide)
        refuse("a tile layer of " + std::to_string(width) + " x " + std::to_string(height) +
               " tiles is larger than " + std::to_string(kMaxMapSide) + " x " +
               std::to_string(kMaxMapSide));
    raw.chunkCells += width * height;
    // The sum is limited as well, since many chunks of a permitted size could together still take
    // too much memory. Four full maps' worth leaves room for chunks that overlap or are partly
    // empty.
    if (raw.chunkCells > 4 * kMostChunkCells) refuse("the tile layer's chunks hold too many tiles");
}

// ---- XML ----

long xmlNumber(pugi::xml_node node, const char* name, std::optional<long> fallback = {}) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        if (fallback) return *fallback;
        refuse(std::string("<") + node.name() + "> has no " + name);
    }
    const std::optional<long> v = wholeNumber(a.value());
    if (!v) refuse(std::string("<") + node.name() + "> has a " + name + " that is no number");
    return *v;
}

// Tiled writes a text of several lines as the element's content instead of a value attribute, so
// both places are looked at.
std::string propertyText(pugi::xml_node p) {
    const pugi::xml_attribute value = p.attribute("value");
    return value ? value.value() : p.text().get();
}

// Fills a set from its element, whether that sits in the map or is the root of its own file.
// readJsonTileSetBody is the counterpart and must keep the same ranges and defaults, because
// buildMap can't tell which of them ran.
void readXmlTileSetBody(pugi::xml_node ts, RawTileSet& set) {
    set.name = ts.attribute("name").value();
    // Numbers are clamped while still long, so the cast to int can't change them. A clamped tile
    // size doesn't slip through: buildMap refuses a set whose size isn't the map's.
    set.tileWidth = static_cast<int>(std::clamp(xmlNumber(ts, "tilewidth"), 0L, 4096L));
    set.tileHeight = static_cast<int>(std::clamp(xmlNumber(ts, "tileheight"), 0L, 4096L));
    set.tileCount = static_cast<int>(std::clamp(xmlNumber(ts, "tilecount", -1), -1L, 1L << 20));
    set.columns = static_cast<int>(std::clamp(xmlNumber(ts, "columns", -1), -1L, 1L << 20));
    set.margin = static_cast<int>(std::clamp(xmlNumber(ts, "margin", 0), 0L, 1L << 16));
    set.spacing = static_cast<int>(std::clamp(xmlNumber(ts, "spacing", 0), 0L, 1L << 16));
    for (pugi::xml_node p : ts.child("properties").children("property")) {
        const std::string name = p.attribute("name").value();
        if (name == kGraphicProperty) set.graphic = propertyText(p);
        else if (name == kTypeNamesProperty) set.typeNames = lines(propertyText(p));
    }
    if (pugi::xml_node image = ts.child("image")) {
        set.image = image.attribute("source").value();
        if (pugi::xml_attribute trans = image.attribute("trans")) set.trans = colourOf(trans.value());
    }
    for (pugi::xml_node tile : ts.children("tile")) {
        const long id = xmlNumber(tile, "id");
        // Ids outside the range tileCount can reach are passed over, not refused; no usable tile
        // could have them.
        if (id < 0 || id >= (1L << 20)) continue;
        const int n = static_cast<int>(id);
        if (pugi::xml_attribute t = tile.attribute("type")) set.typeClasses[n] = t.value();
        else if (pugi::xml_attribute c = tile.attribute("class")) set.typeClasses[n] = c.value();
        for (pugi::xml_node p : tile.child("properties").children("property"))
            if (std::string(p.attribute("name").value()) == "type") {
                // Only whole numbers are stored. With other text the tile gets no entry, and
                // typeOf in buildMap goes on to its class. The clamp keeps the value within the
                // byte a type is stored in: 300 becomes 255.
                if (const std::optional<long> v = wholeNumber(propertyText(p)))
                    set.typeProperties[n] = static_cast<int>(std::clamp(*v, 0L, 255L));
            }
    }
    set.loaded = true;
}

void loadXml(pugi::xml_document& doc, const std::vector<uint8_t>& bytes) {
    // The default parse: no DOCTYPE kept, no entity but XML's own expanded.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) refuse(std::string("the XML is damaged (") + parsed.description() + ")");
}

// The gids of a <data> or <chunk> element holding count of them.
std::vector<uint32_t> xmlGids(pugi::xml_node data, const std::string& encoding,
                              const std::string& compression, size_t count) {
    std::vector<uint32_t> gids;
    // The form with one element per tile. A missing gid means an empty cell, and a short list is
    // filled up with empty cells; the encoded forms must match count exactly.
    if (encoding.empty() && data.child("tile")) {
        for (pugi::xml_node tile : data.children("tile")) {
            if (gids.size() >= count) refuse("the layer data holds too many tiles");
            const pugi::xml_attribute gid = tile.attribute("gid");
            const std::optional<long> v = gid ? wholeNumber(gid.value()) : 0L;
            if (!v && gid) {
                // Gids with flags are above a long's eleven digits' check.
                char* end = nullptr;
                const unsigned long long big = std::strtoull(gid.value(), &end, 10);
                // strtoull stops at the first character it can't use, so "12x" leaves *end
                // non-zero and is refused.
                if (*end || big > UINT32_MAX) refuse("a tile's gid is no number");
                gids.push_back(static_cast<uint32_t>(big));
                continue;
            }
            if (*v < 0 || *v > UINT32_MAX) refuse("a tile's gid is no number");
            gids.push_back(static_cast<uint32_t>(*v));
        }
        gids.resize(count, 0);
        return gids;
    }
    const std::string why = decodeLayerData(encoding, compression, data.text().get(), count, gids);
    if (!why.empty()) refuse(why);
    return gids;
}

// Walks the layers in file order and goes into groups as if their layers stood in the parent. Only
// the first tile layer is decoded; the rest are noted by name for the user. raw.infinite, width
// and height must be set before the call, as the chunk form and the default sizes depend on them.
void readXmlLayers(pugi::xml_node parent, RawMap& raw, int depth) {
    // Bounds the recursion, so a file of endlessly nested groups can't exhaust the stack.
    if (depth > kMaxGroupDepth) refuse("the layers are nested too deep");
    for (pugi::xml_node node : parent.children()) {
        const std::string kind = node.name();
        if (kind == "group") {
            readXmlLayers(node, raw, depth + 1);
            continue;
        }
        if (kind != "layer" && kind != "objectgroup" && kind != "imagelayer") continue;
        const std::string name = node.attribute("name").value();
        if (kind != "layer" || raw.haveLayer) {
            raw.leftOut.push_back(name.empty() ? "(unnamed)" : name);
            continue;
        }
        raw.haveLayer = true;
        const pugi::xml_node data = node.child("data");
        if (!data) refuse("the tile layer holds no data");
        // Encoding and compression stand on the data element and hold for each chunk in it.
        const std::string encoding = data.attribute("encoding").value();
        const std::string compression = data.attribute("compression").value();
        if (raw.infinite) {
            for (pugi::xml_node c : data.children("chunk")) {
                RawChunk chunk;
                chunk.x = xmlNumber(c, "x");
                chunk.y = xmlNumber(c, "y");
                const long w = xmlNumber(c, "width"), h = xmlNumber(c, "height");
                // Must come before the casts and xmlGids: it proves that w and h fit an int and
                // that w * h is positive and bounded.
                checkChunk(raw, w, h);
                chunk.width = static_cast<int>(w);
                chunk.height = static_cast<int>(h);
                chunk.gids = xmlGids(c, encoding, compression, static_cast<size_t>(w * h));
                addChunk(raw, std::move(chunk));
            }
        } else {
            // A layer without a size of its own takes the map's.
            const long w = xmlNumber(node, "width", raw.width);
            const long h = xmlNumber(node, "height", raw.height);
            checkChunk(raw, w, h);
            RawChunk chunk;
            chunk.width = static_cast<int>(w);
            chunk.height = static_cast<int>(h);
            chunk.gids = xmlGids(data, encoding, compression, static_cast<size_t>(w * h));
            addChunk(raw, std::move(chunk));
        }
    }
}

// Called by both readers with the value already as text. Text that is no whole number leaves the
// side unset, so buildMap uses its default.
void readMapProperty(RawMap& raw, const std::string& name, const std::string& value) {
    if (name == kScreenWidthProperty) raw.screenWidth = wholeNumber(value);
    else if (name == kScreenHeightProperty) raw.screenHeight = wholeNumber(value);
}

RawMap readXmlMap(const std::string& path, const std::vector<uint8_t>& bytes) {
    pugi::xml_document doc;
    loadXml(doc, bytes);
    const pugi::xml_node m = doc.child("map");
    if (!m) refuse("it is no Tiled map");
    RawMap raw;
    // A missing attribute replaces the default with "", which buildMap reports as a map of no
    // orientation.
    raw.orientation = m.attribute("orientation").value();
    raw.infinite = xmlNumber(m, "infinite", 0) != 0;
    raw.width = xmlNumber(m, "width");
    raw.height = xmlNumber(m, "height");
    raw.tileWidth = xmlNumber(m, "tilewidth");
    raw.tileHeight = xmlNumber(m, "tileheight");
    for (pugi::xml_node p : m.child("properties").children("property"))
        readMapProperty(raw, p.attribute("name").value(), propertyText(p));
    for (pugi::xml_node ts : m.children("tileset")) {
        RawTileSet set;
        set.firstGid = xmlNumber(ts, "firstgid");
        // For an external set this is the folder in which to find the set's file; loadTileSet
        // later changes it to that file's own folder.
        set.folder = folderOf(path);
        // Only the reference is kept here. buildMap loads the file if its tiles are used, so an
        // unused set may be missing without harm.
        if (pugi::xml_attribute source = ts.attribute("source")) {
            set.source = source.value();
        } else {
            set.file = path;
            readXmlTileSetBody(ts, set);
        }
        raw.tileSets.push_back(std::move(set));
    }
    // Layers of other orientations aren't read, so the user is told of the orientation and not of
    // some trouble in the layer data.
    if (raw.orientation == "orthogonal") readXmlLayers(m, raw, 0);
    return raw;
}

void readXmlTileSetFile(const std::vector<uint8_t>& bytes, RawTileSet& set) {
    pugi::xml_document doc;
    loadXml(doc, bytes);
    const pugi::xml_node ts = doc.child("tileset");
    if (!ts) refuse(set.file + " is no Tiled tile set");
    readXmlTileSetBody(ts, set);
}

// ---- JSON ----

// Nesting deeper than any map needs is refused before parsing.
bool shallowJson(const std::vector<uint8_t>& bytes) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const uint8_t b : bytes) {
        if (inString) {
            if (escaped) escaped = false;
            else if (b == '\\') escaped = true;
            else if (b == '"') inString = false;
        } else if (b == '"') {
            inString = true;
        } else if (b == '[' || b == '{') {
            if (++depth > kMaxJsonDepth) return false;
        } else if (b == ']' || b == '}') {
            --depth;
        }
    }
    return true;
}

json parseJson(const std::vector<uint8_t>& bytes) {
    if (!shallowJson(bytes)) refuse("the JSON is nested too deep");
    // With exceptions turned off in this call, a syntax error gives a discarded value, which
    // becomes an ordinary refusal.
    json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded()) refuse("the JSON is damaged");
    return j;
}

// The JSON twin of xmlNumber, with the same rule: the fallback serves a missing member, never one
// of the wrong kind. A number written as 16.0 is accepted, while 16.5 is refused.
long jsonNumber(const json& object, const char* name, std::optional<long> fallback = {}) {
    const auto it = object.find(name);
    if (it == object.end()) {
        if (fallback) return *fallback;
        refuse(std::string("the JSON has no ") + name);
    }
    if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) refuse(std::string("the JSON's ") + name + " is out of range");
        return static_cast<long>(v);
    }
    if (it->is_number_float()) {
        const double v = it->get<double>();
        // A whole number in range only; the range is checked before the cast.
        if (v >= INT_MIN && v <= INT_MAX && v == static_cast<double>(static_cast<long>(v)))
            return static_cast<long>(v);
    }
    refuse(std::string("the JSON's ") + name + " is no whole number");
}

// A missing member and one that is no string both read as "".
std::string jsonText(const json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const json& jsonArray(const json& object, const char* name) {
    // Static, because the function returns a reference: callers can loop over a missing array
    // without a test, and the result never refers to a dead temporary.
    static const json empty = json::array();
    const auto it = object.find(name);
    return it != object.end() && it->is_array() ? *it : empty;
}

// Brings a property value to the text form the XML reader gets, so that both share wholeNumber,
// lines and readMapProperty. Kinds other than strings and whole numbers become "".
std::string jsonValueText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return "";
}

void readJsonTileSetBody(const json& ts, RawTileSet& set) {
    if (!ts.is_object()) refuse("a tile set is no JSON object");
    set.name = jsonText(ts, "name");
    set.tileWidth = static_cast<int>(std::clamp(jsonNumber(ts, "tilewidth"), 0L, 4096L));
    set.tileHeight = static_cast<int>(std::clamp(jsonNumber(ts, "tileheight"), 0L, 4096L));
    set.tileCount = static_cast<int>(std::clamp(jsonNumber(ts, "tilecount", -1), -1L, 1L << 20));
    set.columns = static_cast<int>(std::clamp(jsonNumber(ts, "columns", -1), -1L, 1L << 20));
    set.margin = static_cast<int>(std::clamp(jsonNumber(ts, "margin", 0), 0L, 1L << 16));
    set.spacing = static_cast<int>(std::clamp(jsonNumber(ts, "spacing", 0), 0L, 1L << 16));
    set.image = jsonText(ts, "image");
    const std::string trans = jsonText(ts, "transparentcolor");
    if (!trans.empty()) set.trans = colourOf(trans);
    for (const json& p : jsonArray(ts, "properties")) {
        if (!p.is_object()) continue;
        const std::string name = jsonText(p, "name");
        const auto value = p.find("value");
        // A property without a value is skipped, since dereferencing the end iterator below would
        // be invalid.
        if (value == p.end()) continue;
        if (name == kGraphicProperty) set.graphic = jsonValueText(*value);
        else if (name == kTypeNamesProperty) set.typeNames = lines(jsonValueText(*value));
    }
    for (const json& tile : jsonArray(ts, "tiles")) {
        if (!tile.is_object()) continue;
        const long id = jsonNumber(tile, "id");
        if (id < 0 || id >= (1L << 20)) continue;
        const int n = static_cast<int>(id);
        // The presence of "type" decides, even if it is empty; "class" is looked at only when
        // "type" is absent. The XML reader chooses the same way.
        if (tile.contains("type")) set.typeClasses[n] = jsonText(tile, "type");
        else if (tile.contains("class")) set.typeClasses[n] = jsonText(tile, "class");
        for (const json& p : jsonArray(tile, "properties")) {
            if (!p.is_object() || jsonText(p, "name") != "type") continue;
            const auto value = p.find("value");
            if (value == p.end()) continue;
            if (const std::optional<long> v = wholeNumber(jsonValueText(*value)))
                set.typeProperties[n] = static_cast<int>(std::clamp(*v, 0L, 255L));
        }
    }
    set.loaded = true;
}

// The kind of the data member decides: an array holds the gids as they are, while a string goes
// through decodeLayerData. Both must yield exactly count gids. holder is a layer or a chunk, each
// with its own data.
std::vector<uint32_t> jsonGids(const json& holder, const std::string& encoding,
                               const std::string& compression, size_t count) {
    const auto data = holder.find("data");
    if (data == holder.end()) refuse("the tile layer holds no data");
    std::vector<uint32_t> gids;
    if (data->is_array()) {
        if (data->size() != count)
            refuse("the layer data does not hold " + std::to_string(count) + " tile numbers");
        gids.reserve(count);
        for (const json& v : *data) {
            if (!v.is_number_unsigned() && !v.is_number_integer()) refuse("a gid is no number");
            const int64_t g = v.get<int64_t>();
            // Checked in 64 bits before narrowing. Flagged gids such as 2147483653 (tile 5 flipped
            // horizontally) are above an int but valid, which is why jsonNumber isn't used here.
            if (g < 0 || g > UINT32_MAX) refuse("a gid is out of range");
            gids.push_back(static_cast<uint32_t>(g));
        }
        return gids;
    }
    if (!data->is_string()) refuse("the layer data is neither numbers nor text");
    const std::string why = decodeLayerData(encoding.empty() ? "base64" : encoding, compression,
                                            data->get_ref<const std::string&>(), count, gids);
    if (!why.empty()) refuse(why);
    return gids;
}

// Follows readXmlLayers step by step, with the same demands on raw. Here encoding and compression
// stand on the layer, and chunks are a list in it.
void readJsonLayers(const json& holder, RawMap& raw, int depth) {
    if (depth > kMaxGroupDepth) refuse("the layers are nested too deep");
    for (const json& layer : jsonArray(holder, "layers")) {
        if (!layer.is_object()) continue;
        const std::string kind = jsonText(layer, "type");
        if (kind == "group") {
            readJsonLayers(layer, raw, depth + 1);
            continue;
        }
        const std::string name = jsonText(layer, "name");
        if (kind != "tilelayer" || raw.haveLayer) {
            raw.leftOut.push_back(name.empty() ? "(unnamed)" : name);
            continue;
        }
        raw.haveLayer = true;
        std::string encoding = jsonText(layer, "encoding");
        if (encoding == "csv") encoding.clear();
        const std::string compression = jsonText(layer, "compression");
        if (raw.infinite) {
            for (const json& c : jsonArray(layer, "chunks")) {
                if (!c.is_object()) refuse("a chunk is no JSON object");
                RawChunk chunk;
                chunk.x = jsonNumber(c, "x");
                chunk.y = jsonNumber(c, "y");
                const long w = jsonNumber(c, "width"), h = jsonNumber(c, "height");
                checkChunk(raw, w, h);
                chunk.width = static_cast<int>(w);
                chunk.height = static_cast<int>(h);
                chunk.gids = jsonGids(c, encoding, compression, static_cast<size_t>(w * h));
                addChunk(raw, std::move(chunk));
            }
        } else {
            const long w = jsonNumber(layer, "width", raw.width);
            const long h = jsonNumber(layer, "height", raw.height);
            checkChunk(raw, w, h);
            RawChunk chunk;
            chunk.width = static_cast<int>(w);
            chunk.height = static_cast<int>(h);
            chunk.gids = jsonGids(layer, encoding, compression, static_cast<size_t>(w * h));
            addChunk(raw, std::move(chunk));
        }
    }
}

RawMap readJsonMap(const std::string& path, const std::vector<uint8_t>& bytes) {
    const json m = parseJson(bytes);
    // A tile set's own file is JSON too, so it is told apart by its type, and anything without
    // layers is turned down before the numbers are read.
    if (!m.is_object() || jsonText(m, "type") == "tileset" || !m.contains("layers"))
        refuse("it is no Tiled map");
    RawMap raw;
    raw.orientation = jsonText(m, "orientation");
    const auto infinite = m.find("infinite");
    raw.infinite = infinite != m.end() && infinite->is_boolean() && infinite->get<bool>();
    raw.width = jsonNumber(m, "width");
    raw.height = jsonNumber(m, "height");
    raw.tileWidth = jsonNumber(m, "tilewidth");
    raw.tileHeight = jsonNumber(m, "tileheight");
    for (const json& p : jsonArray(m, "properties"))
        if (p.is_object() && p.contains("value"))
            readMapProperty(raw, jsonText(p, "name"), jsonValueText(p["value"]));
    for (const json& ts : jsonArray(m, "tilesets")) {
        if (!ts.is_object()) refuse("a tile set is no JSON object");
        RawTileSet set;
        set.firstGid = jsonNumber(ts, "firstgid");
        set.folder = folderOf(path);
        if (ts.contains("source")) {
            set.source = jsonText(ts, "source");
        } else {
            set.file = path;
            readJsonTileSetBody(ts, set);
        }
        raw.tileSets.push_back(std::move(set));
    }
    if (raw.orientation == "orthogonal") readJsonLayers(m, raw, 0);
    return raw;
}

// Chooses the reader by content, not by file name. Spaces and the three bytes of a UTF-8 byte
// order mark are passed over, and the first other byte decides. Empty input counts as JSON and is
// refused there as damaged.
bool looksLikeXml(const std::vector<uint8_t>& bytes) {
    for (const uint8_t b : bytes) {
        if (b == ' ' || b == '\t' || b == '\r' || b == '\n' || b == 0xEF || b == 0xBB || b == 0xBF)
            continue;
        return b == '<';
    }
    return false;
}

// ---- From what was read to a map. ----

// Reads an external tile set into set.
void loadTileSet(RawTileSet& set, const MapFileAccess& access) {
    // An embedded set was filled along with the map and already has its file and folder.
    if (set.loaded) return;
    set.file = joined(set.folder, set.source);
    std::vector<uint8_t> bytes;
    if (set.source.empty() || !access.readFile || !access.readFile(set.file, bytes))
        refuse("its tile set " + set.file + " is missing");
    // Paths inside the set are relative to the set's file, not the map's. With the map in "maps/"
    // and the source "sets/a.tsx", a picture "a.png" is looked for as "maps/sets/a.png".
    set.folder = folderOf(set.file);
    try {
        if (looksLikeXml(bytes)) readXmlTileSetFile(bytes, set);
        else readJsonTileSetBody(parseJson(bytes), set);
    } catch (const Refusal& r) {
        refuse("its tile set " + set.file + " can't be read: " + r.why);
    } catch (const json::exception&) {
        refuse("its tile set " + set.file + " can't be read: the JSON is not a tile set");
    }
}

// The tiles of a set, numbered from 0, as cell bytes (tileBytes' form).
struct TileStock {
    std::vector<std::vector<uint8_t>> tiles;
    bool withMask = false;
    std::unique_ptr<Document> graphic;  // the graphic they came from, when kept as it is
    std::string graphicPath;
};

// The tiles of Tilmora's own graphic, when the set names one that is there
// and holds them.
bool stockFromGraphic(const RawTileSet& set, TileSize size, const MapFileAccess& access,
                      TileStock& stock) {
    // False here and below isn't an error: buildMap then tries the picture. stock is still
    // untouched at each of these exits.
    if (set.graphic.empty() || !access.readFile) return false;
    const std::string path = joined(set.folder, set.graphic);
    std::vector<uint8_t> bytes;
    if (!access.readFile(path, bytes)) return false;
    LoadResult read = readNative(path, bytes);
    if (!read.document) return false;
    const TileSetView view(*read.document, size);
    const int count = set.tileCount >= 0 ? set.tileCount : view.count();
    // A graphic with fewer tiles than the set declares can't stand in for it, as some gids would
    // have no tile.
    if (count < 1 || count > view.count()) return false;
    stock.withMask = read.document->layerCount == 2;
    // The bytes are taken out while the view's document is still held here; its ownership moves to
    // stock only afterwards.
    for (int n = 0; n < count; ++n) stock.tiles.push_back(tileBytes(view, n, stock.withMask));
    stock.graphic = std::move(read.document);
    stock.graphicPath = path;
    return true;
}

// The tiles cut from the set's picture, each fitted to cells.
void stockFromPicture(const RawTileSet& set, TileSize size, const MapFileAccess& access,
                      TileStock& stock) {
    if (set.image.empty()) refuse("its tile set " + set.file + " has no single picture");
    const std::string path = joined(set.folder, set.image);
    std::vector<RgbaImage> pictures;
    // Refused before a pixel is touched: the copying below indexes the picture's rgba directly and
    // relies on it being complete.
    if (!access.codec || !access.codec->loadPictures(path, pictures) || pictures.empty() ||
        !holdsWholeRgba(pictures[0]))
        refuse("the tile set's picture " + path + " can't be read");
    const RgbaImage& picture = pictures[0];
    const int tw = size.widthPixels(), th = size.heightPixels();
    // A row of n tiles has n - 1 gaps, so one spacing is added before dividing by tile plus gap. A
    // width of 72 with margin 1, spacing 2 and tiles of 16 gives 72 / 18 = 4 tiles.
    const int room = picture.width - 2 * set.margin + set.spacing;
    const int across = set.columns > 0 ? set.columns : std::max(0, room / (tw + set.spacing));
    const int downRoom = picture.height - 2 * set.margin + set.spacing;
    const int down = std::max(0, downRoom / (th + set.spacing));
    long count = set.tileCount >= 0 ? set.tileCount : long{across} * down;
    // A declared count can't go past the grid, but a smaller one is honoured and leaves the last
    // places out.
    count = std::min(count, long{across} * down);
    if (count < 1) refuse("the tile set's picture " + path + " holds no tile");
    const TileSetLayout layout = tileSetLayout(static_cast<int>(count), size);
    // Must pass before the frames are allocated, whose size follows from the layout.
    if (!layoutFits(layout, size))
        refuse("its " + std::to_string(count) + " tiles do not fit in one graphic");

    const int frameW = layout.widthPixels(size), frameH = layout.heightPixels(size);
    std::vector<RgbaImage> frames(static_cast<size_t>(layout.frames));
    for (RgbaImage& f : frames) {
        f.width = frameW;
        f.height = frameH;
        f.rgba.assign(static_cast<size_t>(frameW) * frameH * 4, 0);
        // Starts as opaque black, so places no tile fills aren't transparent.
        for (size_t i = 3; i < f.rgba.size(); i += 4) f.rgba[i] = 255;
    }
    const int perFrame = layout.perRow * layout.rows;
    for (int n = 0; n < count; ++n) {
        // With margin 1, spacing 2, tiles of 16 and 4 across, tile 5 is column 1 of row 1 and
        // starts at pixel 19, 19.
        const int sx = set.margin + n % across * (tw + set.spacing);
        const int sy = set.margin + n / across * (th + set.spacing);
        RgbaImage& f = frames[static_cast<size_t>(n / perFrame)];
        // With 8 tiles a row and 4 rows a frame, tile 45 goes to frame 1 as its number 13: column
        // 5, row 1.
        const int dx = n % perFrame % layout.perRow * tw, dy = n % perFrame / layout.perRow * th;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                // Declared columns can reach past the picture's edge. Those pixels keep the black
                // background, and nothing is read outside the picture.
                if (sx + x >= picture.width || sy + y >= picture.height) continue;
                const uint8_t* from =
                    &picture.rgba[(static_cast<size_t>(sy + y) * picture.width + sx + x) * 4];
                std::copy(from, from + 4,
                          &f.rgba[(static_cast<size_t>(dy + y) * frameW + dx + x) * 4]);
            }
    }
    FitOptions options;
    options.key = set.trans;
    std::unique_ptr<Document> graphic = fitGraphic(frames, options);
    if (!graphic) refuse("the tile set's picture " + path + " can't be fitted");
    stock.withMask = graphic->layerCount == 2;
    // The tiles are read back from the fitted graphic, so their bytes are what the fitting made of
    // them, in the numbering the layout gave.
    const TileSetView view(*graphic, size);
    for (int n = 0; n < count; ++n) stock.tiles.push_back(tileBytes(view, n, stock.withMask));
    stock.graphic = std::move(graphic);
}

// A tile's bytes flipped as Tiled draws a gid with flags: first across the
// diagonal (x and y swapped), then horizontally, then vertically.
std::vector<uint8_t> flippedTile(const std::vector<uint8_t>& tile, TileSize size, bool withMask,
                                 uint32_t flips) {
    const bool h = flips & kGidFlipHorizontal, v = flips & kGidFlipVertical,
               d = flips & kGidFlipDiagonal;
    const int cols = size.columns, rows = size.rows;
    const int w = cols * 8, ht = rows * 8;
    std::vector<uint8_t> out(tile.size(), 0);
    // The mask follows all the cells' bytes, eight bytes a cell in the same cell order.
    const size_t maskAt = static_cast<size_t>(size.cells()) * kCellBytes;
    // Finds which source place lands on x, y, so the flips are undone in reverse order: the
    // mirrors first, the swap last. With horizontal and diagonal flags on an 8 x 8 tile, the top
    // left is read from 0, 7, the bottom left, which is a quarter turn clockwise. The swap needs
    // width and height equal; buildMap refuses other tiles first.
    auto source = [&](int x, int y, int width, int height) {
        int sx = h ? width - 1 - x : x;
        int sy = v ? height - 1 - y : y;
        if (d) std::swap(sx, sy);
        return std::pair<int, int>{sx, sy};
    };
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < w; ++x) {
            const auto [sx, sy] = source(x, y, w, ht);
            // Cell number times its size, plus the pixel row in the cell. In a 16 x 16 tile, pixel
            // 15, 0 is in cell 1, row 0, bit 0x01; a horizontal flip brings it to cell 0, bit
            // 0x80.
            const size_t from = static_cast<size_t>(sy / 8 * cols + sx / 8) * kCellBytes + sy % 8;
            const size_t to = static_cast<size_t>(y / 8 * cols + x / 8) * kCellBytes + y % 8;
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            if (tile[from] & (0x80 >> (sx % 8))) out[to] |= bit;
            if (withMask) {
                const size_t mfrom = maskAt + static_cast<size_t>(sy / 8 * cols + sx / 8) * 8 + sy % 8;
                const size_t mto = maskAt + static_cast<size_t>(y / 8 * cols + x / 8) * 8 + y % 8;
                if (tile[mfrom] & (0x80 >> (sx % 8))) out[mto] |= bit;
            }
        }
    // The byte after the eight pixel rows belongs to the whole cell, so it moves with the cell by
    // the same mapping, counted in cells instead of pixels.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const auto [sc, sr] = source(c, r, cols, rows);
            out[static_cast<size_t>(r * cols + c) * kCellBytes + 8] =
                tile[static_cast<size_t>(sr * cols + sc) * kCellBytes + 8];
        }
    return out;
}

std::string namesList(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out;
}

// Makes the map or refuses; nothing is returned half done. The order matters: the grid comes
// first, as it shows which tile set is used; the tiles must be in stock before cells are numbered;
// and types come last, when the number of flipped tiles is known.
LoadedMap buildMap(const std::string& path, RawMap raw, const MapFileAccess& access) {
    if (raw.orientation != "orthogonal")
        refuse("it is " + (raw.orientation.empty()
                               ? std::string("of no orientation")
                               : (std::string("aeiou").find(raw.orientation[0]) != std::string::npos
                                      ? "an "
                                      : "a ") +
                                     raw.orientation + " map") +
               "; only orthogonal maps can be read");
    // The upper bounds are tested before the cast, since the sizes come from the file as long and
    // may not fit an int.
    const std::optional<TileSize> size =
        raw.tileWidth > 0 && raw.tileHeight > 0 && raw.tileWidth <= 64 && raw.tileHeight <= 64
            ? tileSizeFromPixels(static_cast<int>(raw.tileWidth), static_cast<int>(raw.tileHeight))
            : std::nullopt;
    if (!size)
        refuse("its tiles of " + std::to_string(raw.tileWidth) + " x " +
               std::to_string(raw.tileHeight) +
               " pixels are not whole cells (8, 16, 24 or 32 pixels either way)");
    if (!raw.haveLayer) refuse("it has no tile layer");

    // The layer's extent: the map, or the box round the chunks.
    long left = 0, top = 0, right = 0, bottom = 0;
    if (raw.chunks.empty()) refuse("its tile layer holds no tiles");
    // Start at the opposite extremes so the first chunk sets all four sides; the refusal above
    // ensures there is one.
    left = top = LONG_MAX;
    right = bottom = LONG_MIN;
    for (const RawChunk& c : raw.chunks) {
        left = std::min(left, c.x);
        top = std::min(top, c.y);
        right = std::max(right, c.x + c.width);
        bottom = std::max(bottom, c.y + c.height);
    }
    const long width = right - left, height = bottom - top;
    // Chunks of small size can lie far apart, so the box needs its own check before the grid is
    // allocated.
    if (width > kMaxMapSide || height > kMaxMapSide)
        refuse("its " + std::to_string(width) + " x " + std::to_string(height) +
               " tiles are more than " + std::to_string(kMaxMapSide) + " x " +
               std::to_string(kMaxMapSide));
    // Cells no chunk covers stay 0, which is an empty cell.
    std::vector<uint32_t> gids(static_cast<size_t>(width * height), 0);
    for (const RawChunk& c : raw.chunks)
        for (int y = 0; y < c.height; ++y)
            std::copy_n(c.gids.begin() + static_cast<long>(y) * c.width, c.width,
                        gids.begin() + ((c.y - top + y) * width + (c.x - left)));

    // The one tile set the map uses.
    std::vector<RawTileSet>& sets = raw.tileSets;
    if (sets.empty()) refuse("it names no tile set");
    // The search below runs backwards and takes the first set that starts at or before the id,
    // which is its owner only in ascending order. With sets starting at 1 and 101, id 100 belongs
    // to the first and 101 to the second.
    std::stable_sort(sets.begin(), sets.end(),
                     [](const RawTileSet& a, const RawTileSet& b) { return a.firstGid < b.firstGid; });
    std::set<size_t> used;
    {
        uint32_t last = 0;
        for (const uint32_t g : gids) {
            const uint32_t id = g & ~kGidFlags;
            // Empty cells belong to no set, and a run of the same tile needs only one search.
            if (id == 0 || id == last) continue;
            last = id;
            size_t owner = sets.size();
            for (size_t i = sets.size(); i-- > 0;)
                if (sets[i].firstGid <= static_cast<long>(id)) {
                    owner = i;
                    break;
                }
            if (owner == sets.size()) refuse("its tile " + std::to_string(id) + " is in no tile set");
            used.insert(owner);
        }
    }
    if (used.size() > 1)
        refuse("it uses tiles of " + std::to_string(used.size()) +
               " tile sets; a map here has one tile set");
    // A wholly empty layer uses no set; the one with the lowest first gid is taken, so the map
    // still gets a graphic. This is a reference into raw.tileSets, and loadTileSet fills it in
    // place.
    RawTileSet& set = sets[used.empty() ? 0 : *used.begin()];
    loadTileSet(set, access);
    // Checked only now because an external set's tile size is unknown until its file is read.
    if (set.tileWidth != size->widthPixels() || set.tileHeight != size->heightPixels())
        refuse("its tile set's tiles of " + std::to_string(set.tileWidth) + " x " +
               std::to_string(set.tileHeight) + " pixels are not the map's " +
               std::to_string(size->widthPixels()) + " x " + std::to_string(size->heightPixels()));

    TileStock stock;
    if (!stockFromGraphic(set, *size, access, stock)) stockFromPicture(set, *size, access, stock);
    // The number of tiles before flipped ones are added: lower numbers are the set's own, and
    // those from base on are flipped copies.
    const int base = static_cast<int>(stock.tiles.size());

    // Tile numbers, with a tile of its own for each flipped tile used.
    LoadedMap loaded;
    loaded.map = TileMap(static_cast<int>(width), static_cast<int>(height),
                         static_cast<int>(std::clamp<long>(
                             raw.screenWidth.value_or(defaultScreenSide(kMaxWidth, size->widthPixels())),
                             1, kMaxMapSide)),
                         static_cast<int>(std::clamp<long>(
                             raw.screenHeight.value_or(defaultScreenSide(kMaxHeight, size->heightPixels())),
                             1, kMaxMapSide)));
    // Maps a tile and its flags to the number of the copy, so each combination is made once
    // however many cells use it.
    std::map<std::pair<int, uint32_t>, int> flipped;
    std::vector<int> flippedFrom;
    const long firstGid = set.firstGid;
    for (size_t i = 0; i < gids.size(); ++i) {
        const uint32_t id = gids[i] & ~kGidFlags;
        // An empty cell keeps the value the TileMap was made with.
        if (id == 0) continue;
        const long n = static_cast<long>(id) - firstGid;
        if (n < 0 || n >= base)
            refuse("its tile " + std::to_string(id) + " is past the tile set's " +
                   std::to_string(base) + " tiles");
        int tile = static_cast<int>(n);
        if (const uint32_t flips = gidFlips(gids[i])) {
            if ((flips & kGidFlipDiagonal) && size->columns != size->rows)
                refuse("it turns tiles that are not square");
            // The next free number: with base 100 the first flipped tile becomes 100 and the
            // second 101. The size is taken before the entry is added, and a new entry is followed
            // by one push to stock.tiles and one to flippedFrom, which keeps all three in step.
            auto [it, fresh] = flipped.try_emplace({tile, flips}, base + static_cast<int>(flipped.size()));
            if (fresh) {
                stock.tiles.push_back(flippedTile(stock.tiles[static_cast<size_t>(tile)], *size,
                                                  stock.withMask, flips));
                flippedFrom.push_back(tile);
            }
            tile = it->second;
        }
        loaded.map.tiles[i] = static_cast<uint16_t>(tile);
    }

    const int count = static_cast<int>(stock.tiles.size());
    // With no tiles added, the graphic is used as it is, and its path goes along if it came from a
    // native file. Once flipped tiles are added, a new graphic is built and graphicPath stays
    // empty, as it no longer matches a file.
    if (flipped.empty() && stock.graphic) {
        loaded.graphic = std::move(stock.graphic);
        loaded.graphicPath = stock.graphicPath;
    } else {
        const TileSetLayout layout = tileSetLayout(count, *size);
        if (!layoutFits(layout, *size))
            refuse("its " + std::to_string(count) + " tiles do not fit in one graphic");
        // The stored tiles are put back number by number, so the cell values assigned above stay
        // valid. The mask setting must be the one the tiles were taken with, because it decides
        // their length.
        loaded.graphic = blankTileGraphic(layout, *size, stock.withMask);
        for (int n = 0; n < count; ++n)
            putTile(*loaded.graphic, layout, *size, n, stock.tiles[static_cast<size_t>(n)],
                    stock.withMask);
    }
    loaded.graphic->modified = false;
    // Without a graphic file, the name comes from the external set's file, or from the map for an
    // embedded set.
    loaded.graphic->name = graphicNameFromPath(loaded.graphicPath.empty()
                                                   ? (set.source.empty() ? path : set.file)
                                                   : loaded.graphicPath);
    loaded.graphic->path = loaded.graphicPath;
    loaded.graphic->pathIsOwn = !loaded.graphicPath.empty();

    // Types: the int property, else a class that is a number or a type's name.
    if (set.typeNames) loaded.types.names = *set.typeNames;
    auto typeOf = [&](int n) -> int {
        if (auto p = set.typeProperties.find(n); p != set.typeProperties.end()) return p->second;
        if (auto c = set.typeClasses.find(n); c != set.typeClasses.end() && !c->second.empty()) {
            if (const std::optional<long> v = wholeNumber(c->second))
                return static_cast<int>(std::clamp(*v, 0L, 255L));
            const std::string want = lower(c->second);
            // Matched without regard to case, and the first equal name wins: with names "empty"
            // and "Solid", the class "solid" is type 1. A class that matches nothing gives type 0.
            for (size_t t = 0; t < loaded.types.names.size(); ++t)
                if (lower(loaded.types.names[t]) == want) return static_cast<int>(t);
        }
        return 0;
    };
    loaded.types.types.assign(static_cast<size_t>(count), 0);
    for (int n = 0; n < base; ++n) loaded.types.types[static_cast<size_t>(n)] = static_cast<uint8_t>(typeOf(n));
    // A flipped copy behaves like its original. flippedFrom[k] is the original of tile base + k
    // and is always below base, so its type is already filled in.
    for (size_t k = 0; k < flippedFrom.size(); ++k)
        loaded.types.types[static_cast<size_t>(base) + k] =
            loaded.types.types[static_cast<size_t>(flippedFrom[k])];

    loaded.tileSize = *size;
    loaded.tileCount = count;
    // Empty for an embedded set, which has no file apart from the map.
    loaded.tileSetPath = set.source.empty() ? std::string() : set.file;
    std::vector<std::string> notes;
    if (!flipped.empty())
        notes.push_back(std::to_string(flipped.size()) +
                        (flipped.size() == 1 ? " flipped tile was" : " flipped tiles were") +
                        " added to the tile set.");
    if (!raw.leftOut.empty())
        notes.push_back((raw.leftOut.size() == 1 ? "The layer " : "The layers ") +
                        namesList(raw.leftOut) + (raw.leftOut.size() == 1 ? " was" : " were") +
                        " left out: only the first tile layer is the map.");
    for (const std::string& n : notes) loaded.notice += (loaded.notice.empty() ? "" : "\n") + n;
    return loaded;
}

}  // namespace

// Gives access to the real file system. The codec is kept only as a pointer, so it must outlive
// the returned access; with a null one, reading a set's picture is refused.
MapFileAccess diskMapAccess(const ImageCodec* codec) {
    MapFileAccess access;
    access.codec = codec;
    access.readFile = [](const std::string& path, std::vector<uint8_t>& out) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return false;
        out.clear();
        std::vector<uint8_t> block(1 << 16);
        bool ok = true;
        for (;;) {
            const size_t got = std::fread(block.data(), 1, block.size(), file);
            out.insert(out.end(), block.begin(), block.begin() + static_cast<long>(got));
            // Tested after each block, so at most one block more than the limit is held before
            // reading stops.
            if (out.size() > kMapFileLimit) ok = false;
            if (got < block.size() || !ok) break;
        }
        // A short block means the end or an error, and only ferror tells them apart. Without it a
        // half-read file would pass as whole.
        if (std::ferror(file)) ok = false;
        std::fclose(file);
        return ok;
    };
    return access;
}

LoadedMap readTiledMap(const std::string& path, const std::vector<uint8_t>& bytes,
                       const MapFileAccess& access) {
    // The one place where refusals end. Callers see a LoadedMap with error set, never a Refusal.
    // JSON of an unexpected shape, which the library reports by its own exception, gets a general
    // message.
    try {
        RawMap raw = looksLikeXml(bytes) ? readXmlMap(path, bytes) : readJsonMap(path, bytes);
        return buildMap(path, std::move(raw), access);
    } catch (const Refusal& r) {
        LoadedMap failed;
        failed.error = path + " can't be opened: " + r.why + ".";
        return failed;
    } catch (const json::exception&) {
        LoadedMap failed;
        failed.error = path + " can't be opened: the JSON is not a Tiled map.";
        return failed;
    }
}

// Fetches the bytes and hands them to readTiledMap. The same access then serves the tile set,
// graphic and picture files the map names.
LoadedMap loadTiledMap(const std::string& path, const MapFileAccess& access) {
    std::vector<uint8_t> bytes;
    if (!access.readFile || !access.readFile(path, bytes)) {
        LoadedMap failed;
        failed.error = path + " can't be opened: it can't be read.";
        return failed;
    }
    return readTiledMap(path, bytes, access);
}

bool isMapFileName(const std::string& path) {
    // The file-type table's map rows, by the ending alone (never by the
    // last three letters, which make "leveltmx" no map).
    const FileType* type = fileTypeOf(path);
    if (!type || type->kind != FileKind::Map) return false;
    const std::string name = lower(path);
    const std::string ending = "." + type->ending;
    // A name that is nothing but the ending, such as ".tmx", doesn't count. Only the path is
    // lowered here, so the table's endings must be in lower case to match.
    return name.size() > ending.size() &&
           name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}
