/*
 * Turns Tiled maps into export data and graphics into Tiled maps, for the command line.
 * isMapCommand tells from the arguments whether they concern a map, and runMapCommand then picks
 * one of two paths. The make-tiles path loads a graphic, cuts one frame into tiles and saves the
 * map with its companion files. The export path first takes the map options out of the arguments,
 * lets parseExportArguments read the rest, loads the map and builds its parts before it answers
 * --locate or --info, draws a PNG or writes data. Both paths report problems on err and return one
 * of the kExit statuses.
 */
#include "cli/MapCommand.h"

#include <algorithm>
#include <ostream>

#include "app/Settings.h"
#include "cli/ExportCommand.h"
#include "cli/OptionTable.h"
#include "export/AsmWriter.h"
#include "export/CWriter.h"
#include "export/EnginePresets.h"
#include "export/EngineText.h"
#include "export/ExportData.h"
#include "export/ExportFile.h"
#include "export/ExportLayout.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"
#include "map/MakeTiles.h"
#include "map/MapExport.h"
#include "map/TiledRead.h"
#include "map/TiledWrite.h"

namespace {

struct MakeTilesRequest {
    // No size is assumed: runMakeTiles keeps a separate flag for whether --make-tiles gave one,
    // and refuses to go on without it.
    TileSize size;
    int frame = 1;
    std::string input;
    std::string output;
};

// Returns the usage status so that a caller can report and leave in one statement.
int usageError(std::ostream& err, const std::string& why) {
    err << "tilmora-export: " << why << "\n"
        << mapCommandUsage() << "Try 'tilmora-export --help' for more.\n";
    return kExitUsage;
}

// The option of "--option=value", or arg itself.
std::string optionName(const std::string& arg) {
    // Only a double-dash argument is cut at its first equals sign: "--frame=3" gives "--frame",
    // while a file called "a=b" or a short option comes back whole.
    const size_t eq = arg.find('=');
    return arg.rfind("--", 0) == 0 && eq != std::string::npos ? arg.substr(0, eq) : arg;
}

// The options that take a value (as the next argument).
bool takesValue(const std::string& option) {
    const CliOption* known = findCliOption(option);
    return known && *known->value;
}

// The options of a map export (--make-tiles is a command of its own).
bool isMapOption(const std::string& option) {
    const CliOption* known = findCliOption(option);
    return known && known->group == OptionGroup::Maps && option != "--make-tiles";
}

// Letter case is ignored, so "level.TMX" passes. At least one character must stand before the
// ending, so a bare ".tmx" is refused.
bool endsWithTmx(const std::string& path) {
    if (path.size() < 5) return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ending == ".tmx";
}

}  // namespace

bool isMapCommand(const std::vector<std::string>& args) {
    // The options that ask for a map command, then the INPUT: the first
    // argument that is neither an option nor an option's value.
    for (const std::string& a : args) {
        // What follows "--" is a file name, even if it is spelled like an option.
        if (a == "--") break;
        if (optionName(a) == "--make-tiles" || isMapOption(optionName(a))) return true;
    }
    // No map option was found, so the kind of the input file decides. This second pass has to step
    // over option values, or the 2 in "--frame 2 level.tmx" would be taken for the input.
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!onlyFiles && a == "--") {
            onlyFiles = true;
        } else if (onlyFiles || a.size() < 2 || a[0] != '-') {
            // Only the first file counts; an output with a map's name does not make this a map
            // command. A lone "-" is also treated as a file here.
            return isMapFileName(a);
        } else if (a.find('=') == std::string::npos && takesValue(a)) {
            // The value is the next argument, so it is skipped. With "--option=value" there is
            // nothing more to skip.
            ++i;
        }
    }
    // Reached when the arguments name no input at all.
    return false;
}

const char* mapCommandUsage() {
    return "       tilmora-export --make-tiles WxH [--frame N] INPUT MAP.tmx\n"
           "       tilmora-export [map options] [options] MAP OUTPUT\n";
}

namespace {

// Checks the arguments completely before it touches a file, so a usage error leaves the disk as it
// was. Only --make-tiles and --frame are accepted as options; anything else starting with a dash
// is refused, apart from a lone "-" or names after "--".
int runMakeTiles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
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
        } else if (optionName(arg) == "--make-tiles" || optionName(arg) == "--frame") {
            const std::string option = optionName(arg);
            std::string value;
            if (option != arg) {
                // The extra 1 steps over the equals sign. "--frame=" leaves an empty value, which
                // the checks below refuse.
                value = arg.substr(option.size() + 1);
            } else {
                if (i + 1 >= args.size()) return usageError(err, arg + " needs a value");
                value = args[++i];
            }
            if (option == "--make-tiles") {
                const std::optional<TileSize> size = parseTileSize(value);
                if (!size)
                    return usageError(err, "--make-tiles takes WxH in pixels, each 8, 16, 24 or "
                                           "32, not " + value);
                request.size = *size;
                sized = true;
            } else {
                // The order matters: std::stoi throws on empty or non-numeric text, so it runs
                // only after the length and digit tests. Two digits at most limit the frame to 1
                // to 99, so "0", "00" and "100" are all refused.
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
    // Tested before loading, because saveTiledMap needs the codec for the picture and dereferences
    // it below.
    if (!codec) {
        err << request.output << ": no picture helper to write the tile set's picture\n";
        return kExitFailed;
    }

    const LoadResult loaded = loadGraphic(request.input, codec);
    if (!loaded.document) {
        // The loader may fail without giving a reason, in which case a general message is used.
        err << (loaded.error.empty() ? request.input + " is an invalid file!"
                                     : aboutPath(loaded.error, {request.input}))
            << "\n";
        return kExitFailed;
    }
    const Document& document = *loaded.document;
    // The number is well formed by now, but the graphic may have fewer frames; a null result
    // covers that.
    const Layer* frame = document.frame(request.frame);
    if (!frame) {
        err << request.input << " has " << document.frameCount
            << (document.frameCount == 1 ? " frame" : " frames") << ", not " << request.frame
            << ".\n";
        return kExitFailed;
    }
    const MadeTiles made = makeTiles(*frame, document.layerCount == 2, request.size);
    // made.error is meaningful when there is no graphic, and made.graphic may be dereferenced only
    // after this test.
    if (!made.graphic) {
        err << request.input << ": " << made.error << "\n";
        return kExitFailed;
    }
    // An empty string means success. The new tile set starts with default tile types, since a
    // plain graphic supplies none.
    const std::string why = saveTiledMap(request.output, made.map, *made.graphic, request.size,
                                         TileTypes{}, *codec, made.tileCount);
    if (!why.empty()) {
        err << aboutPath(why, {request.output}) << "\n";
        return kExitFailed;
    }
    // The names are derived from the output path alone, to tell the user which files now exist
    // beside the map.
    const MapFileNames names = mapFileNames(request.output);
    out << made.message << "\n"
        << "wrote " << names.map << ", " << names.tileSet << ", " << names.picture << ", "
        << names.graphic << "\n";
    return kExitDone;
}

}  // namespace

namespace {

// Which part of the map goes to the output. All is for source text only; runMapExport refuses it
// for binary output.
enum class MapPart { Map, Types, Tiles, All };

// The map options as given, or their defaults. Auto has no spelling on the command line, so it
// applies just when --map-bits is left out.
struct MapRequest {
    MapPart part = MapPart::Map;
    MapOrder order = MapOrder::Rows;
    MapBits bits = MapBits::Auto;
    // Left unset, the screen size loaded with the map stays in force.
    std::optional<std::pair<int, int>> screen;
};

// Reads two unsigned numbers of one to four digits each. For "32x24" the separator is at 2 and
// three characters remain from there, giving 32 and 24; "1024x1024" just fits. The length limits
// keep std::stoi from overflowing. Zero gets through, so the caller checks the range.
std::optional<std::pair<int, int>> pairOf(const std::string& text, char between) {
    const size_t at = text.find(between);
    if (at == std::string::npos || at == 0 || at + 1 >= text.size() || at > 4 ||
        text.size() - at > 5)
        return std::nullopt;
    // A second separator fails here too, since it is not a digit: "8x8x8" gives nothing.
    for (size_t i = 0; i < text.size(); ++i)
        if (i != at && (text[i] < '0' || text[i] > '9')) return std::nullopt;
    return std::pair<int, int>{std::stoi(text.substr(0, at)), std::stoi(text.substr(at + 1))};
}

// The map options taken out of args into request; the rest are the
// export's own. "" or what is wrong.
std::string takeMapOptions(std::vector<std::string>& args, MapRequest& request) {
    // Built apart from args, which is replaced only on success, so an error leaves the caller's
    // arguments unchanged. When an option is repeated, the last value wins.
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The "--" itself is passed on as well, so that parseExportArguments still knows that
            // the names after it are files.
            rest.insert(rest.end(), args.begin() + static_cast<long>(i), args.end());
            break;
        }
        const std::string option = optionName(arg);
        if (!isMapOption(option)) {
            // Options of other kinds pass through in their order, and a separate value follows its
            // option as an argument of its own. Unknown ones are left for parseExportArguments to
            // judge.
            rest.push_back(arg);
            continue;
        }
        std::string v;
        if (option != arg) {
            v = arg.substr(option.size() + 1);
        } else {
            if (i + 1 >= args.size()) return arg + " needs a value";
            v = args[++i];
        }
        if (option == "--map-part") {
            if (v == "map") request.part = MapPart::Map;
            else if (v == "types") request.part = MapPart::Types;
            else if (v == "tiles") request.part = MapPart::Tiles;
            else if (v == "all") request.part = MapPart::All;
            else return "--map-part takes map, types, tiles or all, not " + v;
        } else if (option == "--map-order") {
            if (v == "rows") request.order = MapOrder::Rows;
            else if (v == "screens") request.order = MapOrder::Screens;
            else return "--map-order takes rows or screens, not " + v;
        } else if (option == "--map-bits") {
            if (v == "4") request.bits = MapBits::Four;
            else if (v == "8") request.bits = MapBits::Eight;
            else if (v == "16") request.bits = MapBits::Sixteen;
            else return "--map-bits takes 4, 8 or 16, not " + v;
        } else {
            // Only --screen is left, as isMapOption let no other option through that is not
            // handled above.
            request.screen = pairOf(v, 'x');
            if (!request.screen || request.screen->first < 1 || request.screen->second < 1 ||
                request.screen->first > kMaxMapSide || request.screen->second > kMaxMapSide)
                return "--screen takes WxH in tiles, each 1 to 1024, not " + v;
        }
    }
    args = rest;
    return "";
}

// "maps/level1.tmx" gives "level1" and "a.b.tmx" gives "a.b". A name whose only dot comes first,
// such as ".tmx", is kept whole so that the result is not empty.
std::string baseNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A plan of fixed bytes, for the writers that exist: one section.
ExportPlan bytesPlan(const std::vector<uint8_t>& bytes, std::vector<std::string> info) {
    ExportPlan plan;
    plan.bytes.reserve(bytes.size());
    // The same bytes go into the plan and into its single section, so the two agree. The section
    // gets its label later, in sourceOf.
    for (const uint8_t b : bytes) plan.bytes.push_back(PlannedByte::fixed(ByteKind::Pad, b));
    PlanSection section;
    section.bytes = bytes;
    plan.sections.push_back(std::move(section));
    plan.info = std::move(info);
    return plan;
}

// The text of plan under name, written as the export settings ask. In a C
// header the arrays are static const and the whole file has one guard.
std::string sourceOf(const std::string& name, ExportPlan plan, const ExportSettings& settings,
                     ExportFormat format, bool header) {
    // The plan was passed by value, so labelling it leaves the caller's copy alone.
    for (PlanSection& section : plan.sections) section.label = exportIdentifier(name);
    plan.writer.dialect = settings.custom.AsmType;
    plan.writer.label = settings.custom.NoLabel != 1;
    // Only under the custom preset does the Export_const setting decide; any other preset makes
    // the arrays const.
    plan.writer.constArray = plan.preset != kCustomPreset || settings.Export_const == 1;
    plan.writer.constantPrefix = constantPrefix(name);
    plan.writer.cHeader = header;
    // Tells the writer to leave the include guard out, because runMapExport puts one round the
    // joined text.
    plan.writer.cGuardOutside = header;
    return format == ExportFormat::C ? cSource(plan) : asmSource(plan);
}

// The named numbers' lines as the writer states them after its data.
std::string constantLines(const std::string& name, const std::vector<NamedConstant>& constants,
                          const ExportSettings& settings, ExportFormat format) {
    // A plan with constants and no data goes through the usual writer, so the lines get the chosen
    // syntax. constants must not be empty, as its first entry is the search text.
    ExportPlan plan;
    plan.constants = constants;
    const std::string text = sourceOf(name, plan, settings, format, false);
    const std::string first = constantPrefix(name) + constants.front().name;
    const size_t at = text.find(first);
    if (at == std::string::npos) return "";
    // Steps back to the start of the line that holds the first constant and drops everything
    // before it. If the name is found at 40 and the newline before it is at 36, the text from 37
    // on is returned.
    const size_t line = text.rfind('\n', at);
    return text.substr(line == std::string::npos ? 0 : line + 1);
}

// Takes its own copy of the arguments, because takeMapOptions removes the map options from it.
// parseExportArguments must run after that, on what remains.
int runMapExport(std::vector<std::string> args, std::ostream& out, std::ostream& err,
                 const ImageCodec* codec) {
    MapRequest mapRequest;
    if (const std::string why = takeMapOptions(args, mapRequest); !why.empty())
        return usageError(err, why);
    const ParsedRequest parsed = parseExportArguments(args);
    if (!parsed.request) return usageError(err, parsed.error);
    const ExportRequest& request = *parsed.request;

    Settings settings;
    if (request.settingsFile && !loadSettingsFile(*request.settingsFile, settings)) {
        err << *request.settingsFile << " doesn't exist!\n";
        return kExitFailed;
    }
    ExportSettings exportSettings = settings.output;
    // The flags are applied after the settings file so that they override it.
    request.applyTo(exportSettings);

    LoadedMap loaded = loadTiledMap(request.input, diskMapAccess(codec));
    if (!loaded.graphic) {
        err << aboutPath(loaded.error, {request.input}) << "\n";
        return kExitFailed;
    }
    // A notice goes to err but does not stop the export or change the exit status.
    if (!loaded.notice.empty()) err << "tilmora-export: " << loaded.notice << "\n";
    TileMap& map = loaded.map;
    // Done before anything is computed from the map, so that the cell order, the constants, --info
    // and --locate all use the same screen size.
    if (mapRequest.screen) {
        map.screenWidth = mapRequest.screen->first;
        map.screenHeight = mapRequest.screen->second;
    }
    const int tiles = loaded.tileCount;
    const TileSetView view(*loaded.graphic, loaded.tileSize);
    const std::string name = request.name.value_or(baseNameOf(request.input));

    // Answers a question and writes no file. It uses the same order and bit width as the export,
    // so the position matches the exported bytes. A tile outside the map counts as a wrong
    // argument, not as a failure.
    if (request.locate) {
        const auto [x, y] = *request.locate;
        if (!map.contains(x, y)) {
            err << "tilmora-export: " << x << "," << y << " lies outside the map's " << map.width
                << " x " << map.height << " tiles\n";
            return kExitUsage;
        }
        const MapCellByte at = locateMapCell(map, tiles, mapRequest.order, mapRequest.bits, x, y);
        out << "tile " << x << "," << y << ": screen " << map.screenOf(x, y) << ", tile "
            << map.at(x, y) << ", type " << loaded.types.typeOf(map.at(x, y)) << ", "
            << mapCellText(at) << "\n";
        return kExitDone;
    }

    // All parts are built here, but their errors are only kept for now: --info shows them as text,
    // and an export fails only over a part it asked for.
    const MapBytes mapPart = mapBytes(map, tiles, mapRequest.order, mapRequest.bits);
    const std::vector<uint8_t> typesPart = tileTypeBytes(loaded.types, tiles);
    const std::unique_ptr<Document> tileDoc = tileFrames(view, tiles);
    tileDoc->name = name + "_tiles";
    const ExportPlan tilesPlan = planExport(*tileDoc, exportSettings);
    // Size of one tile's data for the constants: the plan's frame size if it has one, otherwise
    // the total shared evenly, so 512 bytes over 16 tiles give 32. It is 0 when the tiles could
    // not be planned. The division relies on there being at least one tile.
    const long tileBytes = tilesPlan.error.empty()
                               ? (tilesPlan.frameBytes ? tilesPlan.frameBytes
                                                       : static_cast<long>(tilesPlan.bytes.size()) / tiles)
                               : 0;
    std::vector<NamedConstant> constants;
    for (const auto& [n, v] : mapConstants(map, tiles, tileBytes)) constants.push_back({n, v});

    if (request.info) {
        out << "file: " << request.input << "\n"
            << "map: " << map.width << " x " << map.height << " tiles of "
            << loaded.tileSize.widthPixels() << " x " << loaded.tileSize.heightPixels()
            << " pixels\n"
            << "screens: " << map.screenCount() << " of " << map.screenWidth << " x "
            << map.screenHeight << " tiles\n"
            << "tiles: " << tiles << "\n"
            << "bits per tile: " << mapBitsPerTile(mapRequest.bits, tiles) << "\n";
        out << "map bytes: ";
        // A part that cannot be exported shows its reason in place of its size, and --info still
        // ends with success.
        if (mapPart.error.empty()) out << mapPart.bytes.size() << "\n";
        else out << mapPart.error << "\n";
        out << "types bytes: " << typesPart.size() << "\n";
        if (tilesPlan.error.empty()) out << "tiles bytes: " << tilesPlan.bytes.size() << "\n";
        else out << "tiles: " << tilesPlan.error << "\n";
        const std::string prefix = constantPrefix(name);
        for (const NamedConstant& c : constants) out << prefix << c.name << " " << c.value << "\n";
        return kExitDone;
    }

    // A PNG output is a picture of the whole map, so --map-part and --format have no effect on it.
    // It comes before the checks on the parts, so a map whose data cannot be exported can still be
    // drawn.
    if (upperExtension(request.output) == "PNG") {
        if (!codec || !codec->save(request.output, renderMap(map, view))) {
            err << request.output << " can't be written\n";
            return kExitFailed;
        }
        return kExitDone;
    }
    const ExportFormat format = request.format.value_or(exportFormatFor(request.output));
    // Types are missing from these checks because tileTypeBytes reports no error.
    const bool needsMap = mapRequest.part == MapPart::Map || mapRequest.part == MapPart::All;
    const bool needsTiles = mapRequest.part == MapPart::Tiles || mapRequest.part == MapPart::All;
    if (needsMap && !mapPart.error.empty()) {
        err << request.input << ": " << mapPart.error << "\n";
        return kExitFailed;
    }
    if (needsTiles && !tilesPlan.error.empty()) {
        err << request.input << ": " << tilesPlan.error << "\n";
        return kExitFailed;
    }
    const std::string order = mapRequest.order == MapOrder::Rows ? "row by row" : "screen by screen";
    const ExportPlan mapPlan = bytesPlan(
        mapPart.bytes,
        {" Map " + name + ": " + std::to_string(map.width) + " x " + std::to_string(map.height) +
             " tiles, " + order + ", " + std::to_string(mapBitsPerTile(mapRequest.bits, tiles)) +
             " bits per tile",
         " Screens: " + std::to_string(map.screenCount()) + " of " +
             std::to_string(map.screenWidth) + " x " + std::to_string(map.screenHeight) +
             " tiles"});
    const ExportPlan typesPlan =
        bytesPlan(typesPart, {" Tile types of " + name + ": " + std::to_string(tiles) +
                                  " tiles, a byte each"});

    std::vector<uint8_t> contents;
    if (format == ExportFormat::Binary) {
        if (mapRequest.part == MapPart::All)
            return usageError(err, "--map-part all writes source text: OUTPUT must be assembler "
                                   "or C (or --format asm|c)");
        // tilesPlan is known to be free of errors when it is rendered, as needsTiles was checked
        // above.
        contents = mapRequest.part == MapPart::Map     ? mapPart.bytes
                   : mapRequest.part == MapPart::Types ? typesPart
                                                       : renderPlan(tilesPlan);
    } else {
        // A C header, as the data exports write it: one include guard round
        // the whole file, and static const arrays.
        const bool header = format == ExportFormat::C && isCHeaderPath(request.output);
        // The parts are joined in a fixed order: map, types, tiles, then the constants. A newline
        // goes before each part that is not the first.
        std::string text;
        if (needsMap) text += sourceOf(name + "_map", mapPlan, exportSettings, format, header);
        if (mapRequest.part == MapPart::Types || mapRequest.part == MapPart::All)
            text += (text.empty() ? "" : "\n") +
                    sourceOf(name + "_types", typesPlan, exportSettings, format, header);
        if (needsTiles) {
            // The tiles keep the labels and writer settings that planExport gave them, so they
            // bypass sourceOf, which would put one label on every section. Only the header flags
            // are set, on a copy. The name tiles hides the tile count inside this block.
            ExportPlan tiles = tilesPlan;
            tiles.writer.cHeader = header;
            tiles.writer.cGuardOutside = header;
            const std::vector<uint8_t> t = exportContents(tiles, format);
            text += (text.empty() ? "" : "\n") + std::string(t.begin(), t.end());
        }
        // The constants are written only together with all the parts; a single part comes without
        // them.
        if (mapRequest.part == MapPart::All)
            text += "\n" + constantLines(name, constants, exportSettings, format);
        // Has to come last, so that the guard encloses the constants as well.
        if (header) text = guardedCHeader(text, constantPrefix(name));
        contents.assign(text.begin(), text.end());
    }
    // With Append set to 1 the contents are added to an existing file. An empty result means the
    // file was written.
    if (const std::string why =
            writeExportFile(request.output, contents, exportSettings.custom.Append == 1);
        !why.empty()) {
        err << aboutPath(why, {request.output}) << "\n";
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace

int runMapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const ImageCodec* codec) {
    // --make-tiles wins wherever it stands before "--", whatever other options are given;
    // runMakeTiles then refuses those that do not go with it.
    for (const std::string& a : args) {
        if (a == "--") break;
        if (optionName(a) == "--make-tiles") return runMakeTiles(args, out, err, codec);
    }
    return runMapExport(args, out, err, codec);
}
