// Maps as documents: New map, Open map, Make tiles, saving a map with its
// tile set, the tile types, and which commands a map answers.
#include <algorithm>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "app/Texts.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/LoadResult.h"
#include "map/MakeTiles.h"
#include "map/MapDocument.h"
#include "map/TiledRead.h"
#include "map/TiledWrite.h"

namespace {

constexpr const char* kMapCaption = "Map";
constexpr const char* kTmxFilter = "Tiled map (*.tmx)|*.tmx;*.TMX";

// Uses the last two decimal digits, so 7 gives MAP07 and 107 gives MAP07 again: there are 100
// different names. The number must not be negative, or the digits come out as other characters.
std::string mapName(int number) {
    const int n = number % 100;
    return std::string("MAP") + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
}

// Cuts at the last dot: "cave.old.tmx" gives "cave.old". A name whose one dot comes first, such as
// ".tmx", stays whole, so the result is not empty for it. Pass a file name without folders, since
// a dot in a folder name would be taken for the ending.
std::string withoutEnding(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A list of what is allowed: an id that is neither named here nor inside one of the ranges below
// is refused, so a new command for maps has to be added.
bool Editor::commandFitsMap(int id) {
    switch (id) {
        case cmd::New:
        case cmd::Load:
        case cmd::Import:
        case cmd::Close:
        case cmd::Rename:
        case cmd::FastSave:
        case cmd::Save:
        case cmd::Quit:
        case cmd::Undo:
        case cmd::Redo:
        case cmd::Copy:
        case cmd::Paste:
        case cmd::Cut:
        case cmd::ZoomIn:
        case cmd::ZoomOut:
        case cmd::AutoZoom:
        case cmd::ZoomToFit:
        case cmd::About:
        case cmd::KeysAndMouse:
        case cmd::ManualPages:
        case cmd::OutputOptions:
        case cmd::PixelGrid:
        case cmd::CharGrid: return true;
        default: break;
    }
    const auto in = [id](int first, int last) { return id >= first && id <= last; };
    // Both ends of a range belong to it, and whatever ids lie between them are let through too.
    // The ranges therefore depend on the order of the ids in CommandIds.h.
    return in(cmd::GraphicFirst, cmd::GraphicLast) || in(cmd::ZoomFirst, cmd::ZoomLast) ||
           in(cmd::AsmFirst, cmd::AsmLast) || in(cmd::RecentFirst, cmd::RecentLast) ||
           in(cmd::InkFirst, cmd::ColourLast) || in(cmd::NewMap, cmd::MapLast);
}

// Null in two cases: no document is current, or the current one is a graphic. The document keeps
// ownership; the pointer is for use while that document is open.
MapDocument* Editor::currentMap() const {
    return st.currentDocument ? st.currentDocument->map.get() : nullptr;
}

const MapDocument* Editor::shownMap() const { return haveGraphic() ? currentMap() : nullptr; }

// A map holds its tile set's id, not a pointer, so the link is looked up afresh each time and
// gives null once the graphic is closed. Callers have to expect that.
Document* Editor::tileSetOf(const MapDocument& map) const {
    for (int i = 0; i < st.documentCount; ++i)
        if (st.documents[i] && st.documents[i]->id == map.tileSetId && !st.documents[i]->isMap())
            return st.documents[i].get();
    return nullptr;
}

// True means the close must not go on, and the user has been told why. The first map found using
// the graphic is the one named; with several, the next attempt names the next. Needs a current
// document.
bool Editor::refuseClosingTileSet() {
    const Document& closing = *st.currentDocument;
    if (closing.isMap()) return false;
    for (int i = 0; i < st.documentCount; ++i) {
        const Document* d = st.documents[i].get();
        if (d && d->map && d->map->tileSetId == closing.id) {
            ui.showMessage(
                closing.name + " is the tile set of the map " + d->name + ": close the map first.",
                kMapCaption);
            return true;
        }
    }
    return false;
}

// Builds the document without registering it, so that a caller can still change it: recovery sets
// pathIsOwn back to false before handing it over. An empty path means the map has no file yet.
std::unique_ptr<Document> Editor::mapDocument(std::shared_ptr<MapDocument> map,
                                              const std::string& name, const std::string& path) {
    auto document = std::make_unique<Document>();
    document->name = name;
    document->path = path;
    document->pathIsOwn = !path.empty();
    // The map's content is in the map member; this one small frame is there so that firstFrame is
    // not null.
    document->firstFrame = makeLayer(8, 8);
    document->map = std::move(map);
    return document;
}

void Editor::registerMap(std::shared_ptr<MapDocument> map, const std::string& name,
                         const std::string& path, bool modified) {
    auto document = mapDocument(std::move(map), name, path);
    // Has to come before the registration, which moves the document away and leaves this pointer
    // null.
    if (modified) document->markNeverSaved();
    registerGraphic(std::move(document));
    showCurrentGraphic(true);
}

void Editor::newMap() {
    // One free place is enough when the tile set is open already. The branch that reads a tile set
    // from a file checks for two.
    if (st.documentCount + 1 > kMaxGraphics) {
        ui.showMessage(text::kLimit, text::kProgram);
        return;
    }
    std::vector<std::string> graphics;
    // The dialog lists graphics without the maps, so its positions differ from those in
    // st.documents. With a graphic, a map and a graphic open, slots is {0, 2}, and answer 1 means
    // document 2.
    std::vector<int> slots;
    for (int i = 0; i < st.documentCount; ++i)
        if (!st.documents[i]->isMap()) {
            graphics.push_back(st.documents[i]->name);
            slots.push_back(i);
        }
    // The graphic on show is proposed as the tile set. When a map is current the request keeps its
    // default.
    NewMapRequest proposed;
    if (st.currentDocument && !st.currentDocument->isMap())
        for (size_t i = 0; i < slots.size(); ++i)
            if (st.documents[slots[i]].get() == st.currentDocument)
                proposed.tileSet = static_cast<int>(i);
    const auto answer = ui.askNewMap(proposed, graphics);
    if (!answer) return;
    // Checked before a tile set file is asked for, so a wrong size leaves no extra graphic open.
    const auto size = tileSizeFromPixels(answer->tileWidth, answer->tileHeight);
    if (!size) {
        ui.showMessage("A tile's sides are whole cells, 8 to 32 pixels.", kMapCaption);
        return;
    }
    uint64_t tileSetId = 0;
    if (answer->tileSet >= 0 && answer->tileSet < static_cast<int>(slots.size())) {
        tileSetId = st.documents[slots[static_cast<size_t>(answer->tileSet)]]->id;
    } else {
        // A graphic file: opened beside the map as a graphic of its own.
        if (st.documentCount + 2 > kMaxGraphics) {
            ui.showMessage(text::kLimit, text::kProgram);
            return;
        }
        DirectorySettings& d = st.settings.directories;
        const auto path =
            ui.askOpenPath("Tile set graphic", d.OpenFilePath, dialogFilter(kTileSetDialog));
        if (!path) return;
        auto graphic = loadDocument(*path);
        if (!graphic) return;
        // The id is taken before the move, after which graphic is null.
        tileSetId = graphic->id;
        registerGraphic(std::move(graphic));
        rememberRecent(*path);
    }
    auto map = std::make_shared<MapDocument>();
    map->map = TileMap(answer->width, answer->height, answer->screenWidth, answer->screenHeight);
    map->tileSize = *size;
    map->tileSetId = tileSetId;
    int number = nextMapNumber;
    // Skips names in use: from 3, with MAP03 taken, the map becomes MAP04 and the next search
    // starts at 5. Names repeat after 100 numbers, so 100 tries cover them; if every one is taken,
    // the loop ends and a name is used twice.
    for (int tries = 0; tries < 100 && nameInUse(mapName(number)); ++tries) ++number;
    nextMapNumber = number + 1;
    // A tile number chosen earlier may belong to another tile set, so the choice starts again at
    // the first.
    mapContext.chosenTile = 0;
    registerMap(std::move(map), mapName(number), "", true);
}

void Editor::openMap() {
    if (refuseAnotherGraphic()) return;
    DirectorySettings& d = st.settings.directories;
    const auto path = ui.askOpenPath("Open map", d.OpenFilePath, dialogFilter(kOpenMapDialog));
    if (!path) return;
    // Remembered before the file is read, so the folder is kept even when the map turns out to be
    // unreadable.
    if (d.RememberOpenFilePath) d.OpenFilePath = directoryPart(*path);
    openMapFile(*path);
}

// Also reached from the recent files. A map opens as two documents, its tile set and itself, so it
// is refused when just one place is free.
void Editor::openMapFile(const std::string& path) {
    if (st.documentCount + 2 > kMaxGraphics) {
        ui.showMessage(text::kLimit, text::kProgram);
        return;
    }
    LoadedMap loaded = loadTiledMap(path, diskMapAccess(codec));
    if (!loaded.graphic) {
        ui.showMessage(loaded.error.empty() ? "The map could not be read." : loaded.error,
                       kFileWarningCaption);
        return;
    }
    if (!loaded.notice.empty()) ui.showMessage(loaded.notice, kMapCaption);
    const std::string base = withoutEnding(fileNameOf(path));
    Document& graphic = *loaded.graphic;
    if (!loaded.graphicPath.empty()) {
        // The tiles came back exactly from the graphic's own file.
        graphic.name = withoutEnding(fileNameOf(loaded.graphicPath));
        graphic.path = loaded.graphicPath;
        graphic.pathIsOwn = true;
    } else {
        // For forest.tmx the tile set is called forest-tiles. It counts as never saved until it
        // gets a file, which saving the map can give it.
        graphic.name = base + "-tiles";
        graphic.markNeverSaved();
    }
    auto map = std::make_shared<MapDocument>();
    map->map = std::move(loaded.map);
    map->tileSize = loaded.tileSize;
    map->tileSetId = graphic.id;
    map->tileCount = loaded.tileCount;
    map->types = std::move(loaded.types);
    // The tile set goes in first and the map last, so that the map is the one shown. The id and
    // tile set fields above had to be read before this move.
    registerGraphic(std::move(loaded.graphic));
    mapContext.chosenTile = 0;
    registerMap(std::move(map), base, path, false);
    rememberRecent(path);
}

void Editor::makeTiles() {
    if (!haveGraphic() || mapShown() || !st.currentLayer) return;
    if (st.documentCount + 2 > kMaxGraphics) {
        ui.showMessage(text::kLimit, text::kProgram);
        return;
    }
    const auto text =
        ui.askText("Tile size in pixels (8x8, 16x16, ... up to 32x32):", "Make tiles", "8x8");
    if (!text) return;
    const auto size = parseTileSize(*text);
    if (!size) {
        ui.showMessage("A tile's sides are whole cells, 8 to 32 pixels: " + *text, kMapCaption);
        return;
    }
    // The leading :: picks the free function; without it the name would mean this method.
    MadeTiles made = ::makeTiles(*st.currentLayer, st.useMask, *size);
    if (!made.graphic) {
        ui.showMessage(made.error, kMapCaption);
        return;
    }
    // Read now, because registering the tile set changes the current document. From LOGO come
    // LOGO-tiles and LOGO-map.
    const std::string base = st.currentDocument->name;
    made.graphic->name = base + "-tiles";
    made.graphic->markNeverSaved();
    auto map = std::make_shared<MapDocument>();
    map->map = std::move(made.map);
    map->tileSize = *size;
    map->tileSetId = made.graphic->id;
    map->tileCount = made.tileCount;
    registerGraphic(std::move(made.graphic));
    mapContext.chosenTile = 0;
    registerMap(std::move(map), base + "-map", "", true);
    ui.showMessage(made.message, "Make tiles");
}

// The current document must be a map. Its path and saved state change after the write has
// succeeded, so a failure returns false with both as they were.
bool Editor::saveMapTo(const std::string& path) {
    Document& document = *st.currentDocument;
    MapDocument& map = *document.map;
    Document* graphic = tileSetOf(map);
    if (!graphic) {
        ui.showMessage("The map's tile set is not open.", kFileWarningCaption);
        return false;
    }
    if (!codec) {
        ui.showMessage("A map is saved with a picture of its tiles, which needs the image helper.",
                       kFileWarningCaption);
        return false;
    }
    const std::string error =
        saveTiledMap(path, map.map, *graphic, map.tileSize, map.types, *codec, map.tileCount);
    if (!error.empty()) {
        ui.showMessage(error, kFileWarningCaption);
        return false;
    }
    document.path = path;
    document.pathIsOwn = true;
    document.markSaved();
    // A tile set with no file of its own now has one: the map's .tlm.
    if (graphic->path.empty() || !graphic->pathIsOwn) {
        // This also takes in a restored tile set, whose path is known but not its own. One with
        // its own file keeps that path.
        graphic->path = mapFileNames(path).graphic;
        graphic->pathIsOwn = true;
        graphic->markSaved();
    }
    updateTitle();
    rememberRecent(path);
    return true;
}

bool Editor::saveMapWithDialog() {
    DirectorySettings& d = st.settings.directories;
    const auto path =
        ui.askSavePath("Save map", d.SavePath, st.currentDocument->name + ".tmx", kTmxFilter, true);
    if (!path) return false;
    if (d.RememberSavePath) d.SavePath = directoryPart(*path);
    std::string target = *path;
    // "cave" becomes "cave.tmx" and "cave.v2" becomes "cave.v2.tmx", while "cave.TMX" stays as
    // typed.
    if (upperExtension(target) != "TMX") target += ".tmx";
    if (!saveMapTo(target)) return false;
    // The map takes its file's name once the save has worked. saveMapTo set the title with the
    // former name, so it is set again.
    st.currentDocument->name = withoutEnding(fileNameOf(target));
    updateTitle();
    relabelCurrentEntry();
    return true;
}

void Editor::tileTypes() {
    MapDocument* map = mapShown() ? currentMap() : nullptr;
    if (!map) return;
    const Document* graphic = tileSetOf(*map);
    if (!graphic) return;
    const TileSetView view(*graphic, map->tileSize);
    // newMap sets no tile count; without a positive one, the count comes from cutting the graphic
    // into tiles of the map's size.
    const int count = map->tileCount > 0 ? map->tileCount : view.count();
    // The dialog works on this copy, so cancelling leaves the tiles' types alone.
    std::vector<int> types(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) types[static_cast<size_t>(n)] = map->types.typeOf(n);
    if (!ui.editTileTypes(types, map->types.names)) return;
    // One undo step for the dialog's changes; none when nothing changed.
    Edit edit(*this, EditTileTypes);
    for (int n = 0; n < count; ++n) {
        // Types are held to 0 to 255 before comparing: 300 becomes 255 and -1 becomes 0.
        const int type = std::max(0, std::min(255, types[static_cast<size_t>(n)]));
        if (type != map->types.typeOf(n)) map->types.setType(n, type);
    }
}

// Here the canvas is painted again just when the tint is on and a map is shown.
void Editor::tileTypesChanged() {
    if (typeTint && shownMap()) invalidateAll();
}
