#include "cli/MapCommand.h"

#include <ostream>

#include "cli/ExportCommand.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"
#include "map/MakeTiles.h"
#include "map/TiledWrite.h"

namespace {

struct MakeTilesRequest {
    TileSize size;
    int frame = 1;
    std::string input;
    std::string output;
};

int usageError(std::ostream& err, const std::string& why) {
    err << "tilmora-export: " << why << "\n"
        << mapCommandUsage() << "Try 'tilmora-export --help' for more.\n";
    return kExitUsage;
}

bool endsWithTmx(const std::string& path) {
    if (path.size() < 5) return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ending == ".tmx";
}

}  // namespace

bool isMapCommand(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "--make-tiles") return true;
    }
    return false;
}

const char* mapCommandUsage() { return "       tilmora-export --make-tiles WxH [--frame N] INPUT MAP.tmx\n"; }

const char* mapCommandHelp() {
    return "\n"
           "Tiles and maps:\n"
           "  --make-tiles WxH      cut INPUT's frame (--frame N, default 1) into tiles of\n"
           "                        W x H pixels (8, 16, 24 or 32 each); the distinct\n"
           "                        tiles, in order of first appearance, become a tile\n"
           "                        set and the map indexes them. Writes the Tiled map\n"
           "                        MAP.tmx and beside it MAP.tsx (the tile set), MAP.png\n"
           "                        (its picture) and MAP.tlm (its graphic)\n";
}

int runMapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const ImageCodec* codec) {
    MakeTilesRequest request;
    std::vector<std::string> files;
    bool sized = false, onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--make-tiles" || arg == "--frame") {
            if (i + 1 >= args.size()) return usageError(err, arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--make-tiles") {
                const std::optional<TileSize> size = parseTileSize(value);
                if (!size)
                    return usageError(err, "--make-tiles takes WxH in pixels, each 8, 16, 24 or "
                                           "32, not " + value);
                request.size = *size;
                sized = true;
            } else {
                if (value.empty() || value.size() > 2 ||
                    value.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoi(value) < 1)
                    return usageError(err, "--frame takes a frame number from 1, not " + value);
                request.frame = std::stoi(value);
            }
        } else {
            return usageError(err, arg + " does not go with --make-tiles");
        }
    }
    if (!sized) return usageError(err, "--make-tiles needs a tile size");
    if (files.size() != 2) return usageError(err, "--make-tiles takes an INPUT and a MAP.tmx");
    request.input = files[0];
    request.output = files[1];
    if (!endsWithTmx(request.output))
        return usageError(err, "--make-tiles writes a Tiled map: MAP must end .tmx");
    if (!codec) {
        err << "tilmora-export: no picture helper to write the tile set's picture\n";
        return kExitFailed;
    }

    const LoadResult loaded = loadGraphic(request.input, codec);
    if (!loaded.document) {
        err << (loaded.error.empty() ? request.input + " is an invalid file!" : loaded.error)
            << "\n";
        return kExitFailed;
    }
    const Document& document = *loaded.document;
    const Layer* frame = document.frame(request.frame);
    if (!frame) {
        err << request.input << " has " << document.frameCount
            << (document.frameCount == 1 ? " frame" : " frames") << ", not " << request.frame
            << ".\n";
        return kExitFailed;
    }
    const MadeTiles made = makeTiles(*frame, document.layerCount == 2, request.size);
    if (!made.graphic) {
        err << request.input << ": " << made.error << "\n";
        return kExitFailed;
    }
    const std::string why = saveTiledMap(request.output, made.map, *made.graphic, request.size,
                                         TileTypes{}, *codec);
    if (!why.empty()) {
        err << why << "\n";
        return kExitFailed;
    }
    const MapFileNames names = mapFileNames(request.output);
    out << made.message << "\n"
        << "wrote " << names.map << ", " << names.tileSet << ", " << names.picture << ", "
        << names.graphic << "\n";
    return kExitDone;
}
