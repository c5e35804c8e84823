/*
 * Turns a tile map into the four files that keep it: a graphic, a picture, an XML tile set and an
 * XML map. Saving starts at saveTiledMap, which derives the file names from the map's path, draws
 * the picture, then writes the files one by one. The two XML texts are built as pugixml trees by
 * functions that touch no file themselves. The files refer to one another by bare name, so they
 * have to stay in one folder.
 */
#include "map/TiledWrite.h"

#include <pugixml.hpp>

#include <sstream>

#include "anim/FrameRender.h"
#include "files/FileNames.h"
#include "files/FileReplacing.h"
#include "files/NativeFormat.h"

namespace {

constexpr const char* kTiledVersion = "1.8";

// Cuts the ending off a path: "maps/level.tmx" gives "maps/level". A dot before the last slash
// belongs to a folder, so "maps.v2/level" comes back whole.
std::string stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Both writers add their own XML declaration to doc, so pugixml puts no default one in front and
// the encoding stays stated.
std::string xmlText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void intProperty(pugi::xml_node properties, const char* name, int value) {
    pugi::xml_node p = properties.append_child("property");
    p.append_attribute("name") = name;
    p.append_attribute("type") = "int";
    p.append_attribute("value") = value;
}

// Tiled reads 0 as an empty cell, so each tile index is shifted by firstGid. With firstGid 1, a 2
// x 2 map of tiles 0, 1, 2, 3 becomes the lines "1,2," and "3,4".
std::string csvRows(const TileMap& map, uint32_t firstGid) {
    std::string text = "\n";
    // Room for three digits and a comma per cell, plus the line ends. It is only an estimate,
    // since the string grows if numbers are longer; the cast comes first so that the product isn't
    // worked out in int.
    text.reserve(static_cast<size_t>(map.width) * map.height * 4 + map.height);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            text += std::to_string(firstGid + static_cast<uint32_t>(map.at(x, y)));
            // A comma follows each cell but the map's last, so it also ends every row except the
            // bottom one.
            if (x + 1 < map.width || y + 1 < map.height) text += ',';
        }
        text += '\n';
    }
    return text;
}

}  // namespace

// The map keeps its path exactly as given; only the three companions have their ending replaced.
MapFileNames mapFileNames(const std::string& mapPath) {
    const std::string base = stem(mapPath);
    return {mapPath, base + ".tsx", base + ".png", base + ".tlm"};
}

std::string writeTmx(const TileMap& map, TileSize size, const std::string& tileSetSource) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node m = doc.append_child("map");
    m.append_attribute("version") = kTiledVersion;
    m.append_attribute("orientation") = "orthogonal";
    m.append_attribute("renderorder") = "right-down";
    m.append_attribute("width") = map.width;
    m.append_attribute("height") = map.height;
    m.append_attribute("tilewidth") = size.widthPixels();
    m.append_attribute("tileheight") = size.heightPixels();
    m.append_attribute("infinite") = 0;
    // One past the id of the single layer written below; a further layer would have to raise it.
    m.append_attribute("nextlayerid") = 2;
    m.append_attribute("nextobjectid") = 1;
    pugi::xml_node props = m.append_child("properties");
    intProperty(props, kScreenHeightProperty, map.screenHeight);
    intProperty(props, kScreenWidthProperty, map.screenWidth);
    pugi::xml_node ts = m.append_child("tileset");
    // Must equal the firstGid handed to csvRows below, or every cell would point at the wrong
    // tile.
    ts.append_attribute("firstgid") = 1;
    ts.append_attribute("source") = tileSetSource.c_str();
    pugi::xml_node layer = m.append_child("layer");
    layer.append_attribute("id") = 1;
    layer.append_attribute("name") = "Tiles";
    layer.append_attribute("width") = map.width;
    layer.append_attribute("height") = map.height;
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = "csv";
    data.append_child(pugi::node_pcdata).set_value(csvRows(map, 1).c_str());
    return xmlText(doc);
}

std::string writeTsx(const TsxContent& content, TileSize size, const TileTypes& types) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node ts = doc.append_child("tileset");
    ts.append_attribute("version") = kTiledVersion;
    ts.append_attribute("name") = content.name.c_str();
    ts.append_attribute("tilewidth") = size.widthPixels();
    ts.append_attribute("tileheight") = size.heightPixels();
    ts.append_attribute("tilecount") = content.count;
    ts.append_attribute("columns") = content.columns;
    pugi::xml_node props = ts.append_child("properties");
    pugi::xml_node graphic = props.append_child("property");
    graphic.append_attribute("name") = kGraphicProperty;
    graphic.append_attribute("type") = "file";
    graphic.append_attribute("value") = content.graphicSource.c_str();
    std::string names;
    // The line break goes before each name but the first, so none trails at the end, where it
    // would read as one more, empty name.
    for (size_t i = 0; i < types.names.size(); ++i) names += (i ? "\n" : "") + types.names[i];
    pugi::xml_node typeNames = props.append_child("property");
    typeNames.append_attribute("name") = kTypeNamesProperty;
    // A single name fits in the value attribute; several, such as "Solid" and "Water", go in as
    // element text, the way Tiled keeps strings of more than one line.
    if (names.find('\n') == std::string::npos) typeNames.append_attribute("value") = names.c_str();
    else typeNames.append_child(pugi::node_pcdata).set_value(names.c_str());
    pugi::xml_node image = ts.append_child("image");
    image.append_attribute("source") = content.pictureSource.c_str();
    image.append_attribute("width") = content.pictureWidth;
    image.append_attribute("height") = content.pictureHeight;
    for (int n = 0; n < content.count; ++n) {
        const int type = types.typeOf(n);
        // Type 0 is what a tile without an entry has. For three tiles of types 0, 3, 0 only the
        // tile with id 1 is written; ids here count from 0, unlike the map's cells.
        if (type == 0) continue;
        pugi::xml_node tile = ts.append_child("tile");
        tile.append_attribute("id") = n;
        intProperty(tile.append_child("properties"), "type", type);
    }
    return xmlText(doc);
}

std::string saveTiledMap(const std::string& mapPath, const TileMap& map, const Document& graphic,
                         TileSize size, const TileTypes& types, const ImageCodec& codec,
                         int tileCount) {
    const MapFileNames names = mapFileNames(mapPath);
    const TileSetView view(graphic, size);
    // A tileCount above what the graphic holds is cut down to it: with 256 places, 300 gives 256,
    // 40 gives 40 and 0 gives 256.
    const int count = tileCount > 0 ? std::min(tileCount, view.count()) : view.count();
    if (count == 0) return mapPath + " can't be saved: the tile set holds no tile.";

    // A graphic of two layers is drawn with a key colour, and the same key goes to the codec
    // below; the two choices must stay in step.
    const bool masked = graphic.layerCount == 2;
    const Pixmap picture =
        tileSetPicture(view, count, masked ? std::optional<Rgb>(kTransparentKey) : std::nullopt);
    TsxContent tsx;
    tsx.name = graphicNameFromPath(names.graphic);
    tsx.count = count;
    // A set shorter than one row has only as many columns as tiles: 10 tiles at 32 to a row give
    // 10, while 40 give 32.
    tsx.columns = std::max(1, std::min(view.perRow(), count));
    tsx.pictureWidth = picture.width();
    tsx.pictureHeight = picture.height();
    tsx.pictureSource = baseName(names.picture);
    tsx.graphicSource = baseName(names.graphic);

    const std::string cannot = " can't be saved: ";
    // Each file is written after those it names: graphic and picture, then the tile set, then the
    // map. A failure returns at once, so the map is never replaced by one whose tile set could not
    // be written, though files already written stay.
    std::string why = writeFileReplacing(names.graphic, writeNative(graphic));
    if (!why.empty()) return names.graphic + cannot + why;
    if (!(masked ? codec.saveKeyed(names.picture, picture, kTransparentKey)
                 : codec.save(names.picture, picture)))
        return "Saving " + names.picture + " failed!";
    const std::string tsxText = writeTsx(tsx, size, types);
    why = writeFileReplacing(names.tileSet, std::vector<uint8_t>(tsxText.begin(), tsxText.end()));
    if (!why.empty()) return names.tileSet + cannot + why;
    const std::string tmxText = writeTmx(map, size, baseName(names.tileSet));
    why = writeFileReplacing(names.map, std::vector<uint8_t>(tmxText.begin(), tmxText.end()));
    if (!why.empty()) return names.map + cannot + why;
    return "";
}
