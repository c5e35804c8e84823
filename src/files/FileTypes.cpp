/*
 * Answers from one table of file endings what kind of file a path names, which dialogs offer it
 * and which format exported data takes. Path lookups try the ending after the dot first and the
 * bare last three characters second. Filters are made in two steps: offeredIn collects the rows
 * whose dialog bits match, and filterOf turns them into text, with any reordering done in between.
 * Lookups and lists hand out pointers into the table, so they must not be kept across addFileType
 * or removeFileType.
 */
#include "files/FileTypes.h"

#include <algorithm>

#include "files/FileNames.h"

namespace {

constexpr unsigned kPictureIn = kImportDialog;
constexpr unsigned kPictureInOut = kImportDialog | kExportImageDialog;
constexpr unsigned kGraphicIn = kOpenDialog | kTileSetDialog;
constexpr unsigned kMapIn = kOpenDialog | kOpenMapDialog;

// Built at the first call, so it is ready even for code that runs during static initialisation.
// Row order counts: lookups take the first row that matches, and filters list rows in this order.
// A row with no dialog bits, such as "inc", is offered nowhere but is still recognised from a
// path.
std::vector<FileType>& table() {
    static std::vector<FileType> types = {
        {"tlm", FileKind::Native, "Tilmora graphic format (*.tlm)", true, FileWriter::Save, false,
         kGraphicIn | kSaveDialog},
        {"scr", FileKind::Screen, "SCReen memory snapshot (*.scr)", true, FileWriter::Save, false,
         kGraphicIn | kSaveDialog},
        {"scr.zx0", FileKind::Screen, "Screen packed with ZX0 (*.scr.zx0)", true,
         FileWriter::Save, false, kGraphicIn | kSaveDialog},
        {"tlm.zx0", FileKind::Native, "Tilmora graphic packed with ZX0 (*.tlm.zx0)", true,
         FileWriter::Save, false, kGraphicIn},
        // Maps are written by a map's Save (a .tmx with its tile set beside it).
        {"tmx", FileKind::Map, "Tiled map (*.tmx)", true, FileWriter::None, false, kMapIn},
        {"tmj", FileKind::Map, "Tiled JSON map (*.tmj)", true, FileWriter::None, false, kMapIn},
        {"json", FileKind::Map, "Tiled JSON map (*.json)", true, FileWriter::None, false, kMapIn},
        {"bmp", FileKind::Picture, "BMP - Windows Bitmap", true, FileWriter::Picture, false,
         kPictureInOut},
        {"gif", FileKind::Picture, "GIF - Compuserve Graphic Interchange Format", true,
         FileWriter::Animation, true, kPictureIn},
        {"jpg", FileKind::Picture, "JPG - Joint Picture Experts Group", true, FileWriter::Picture,
         false, kPictureInOut},
        {"png", FileKind::Picture, "PNG - Portable Network Graphic", true, FileWriter::Picture,
         true, kPictureInOut},
        {"pcx", FileKind::Picture, "PCX - Zsoft Paintbrush", true, FileWriter::Picture, false,
         kPictureInOut},
        {"tif", FileKind::Picture, "TIF - Tagged Image File Format", true, FileWriter::Picture,
         false, kPictureInOut},
        {"iff", FileKind::Picture, "IFF - Amiga Interchange File Format", true, FileWriter::None,
         false, kPictureIn},
        {"xpm", FileKind::Picture, "XPM - X-Bitmap", true, FileWriter::Picture, false,
         kPictureInOut},
        {"bin", FileKind::Binary, "raw BINary (*.BIN)", false, FileWriter::Data, false,
         kExportDataDialog},
        {"asm", FileKind::Assembler, "ASM Source (*.ASM)", false, FileWriter::Data, false,
         kExportDataDialog},
        {"c", FileKind::C, "C Source (*.C)", false, FileWriter::Data, false, kExportDataDialog},
        {"inc", FileKind::Assembler, "Assembler include (*.inc)", false, FileWriter::Data, false,
         0},
        {"s", FileKind::Assembler, "Assembler source (*.s)", false, FileWriter::Data, false, 0},
        {"z80", FileKind::Assembler, "Assembler source (*.z80)", false, FileWriter::Data, false, 0},
        {"a80", FileKind::Assembler, "Assembler source (*.a80)", false, FileWriter::Data, false, 0},
        {"h", FileKind::C, "C header (*.h)", false, FileWriter::Data, false, 0},
    };
    return types;
}

// Changes ASCII letters only, so the locale has no say and the bytes of UTF-8 characters stay as
// they are.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// How each dialog lists its types: a first line for all of them together
// (empty: none; "(...)" added when listed), and the patterns in upper case.
struct DialogStyle {
    FileDialog dialog;
    const char* allLabel;
    bool allListed;
    bool upperPatterns;
};
constexpr DialogStyle kDialogStyles[] = {
    {kOpenDialog, "Any Tilmora file", true, false},
    {kImportDialog, "Any image", false, false},
    {kSaveDialog, "", false, false},
    {kExportDataDialog, "", false, false},
    {kExportImageDialog, "", false, false},
    {kOpenMapDialog, "Tiled maps", true, false},
    {kTileSetDialog, "Any Tilmora graphic", true, false},
};

std::string pattern(const FileType& type, bool upper) {
    std::string p = "*." + type.ending;
    if (upper)
        for (char& c : p) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return p;
}

// Descriptions and patterns alternate, split by bars. For kOpenMapDialog with only the tmx and tmj
// rows the result is "Tiled maps (*.tmx; *.tmj)|*.tmx;*.tmj|Tiled map (*.tmx)|*.tmx|Tiled JSON map
// (*.tmj)|*.tmj". Without types the result is empty.
std::string filterOf(FileDialog dialog, const std::vector<const FileType*>& types) {
    // A dialog that has no row in kDialogStyles keeps this style: no line for all types, patterns
    // in lower case.
    DialogStyle style{dialog, "", false, false};
    for (const DialogStyle& s : kDialogStyles)
        if (s.dialog == dialog) style = s;
    std::string filter;
    if (*style.allLabel && !types.empty()) {
        std::string listed, patterns;
        for (const FileType* t : types) {
            if (!patterns.empty()) {
                listed += "; ";
                patterns += ";";
            }
            listed += pattern(*t, style.upperPatterns);
            patterns += pattern(*t, style.upperPatterns);
        }
        filter = std::string(style.allLabel) + (style.allListed ? " (" + listed + ")" : "") + "|" +
                 patterns;
    }
    for (const FileType* t : types) {
        if (!filter.empty()) filter += "|";
        filter += t->description + "|" + pattern(*t, style.upperPatterns);
    }
    return filter;
}

std::vector<const FileType*> offeredIn(FileDialog dialog) {
    std::vector<const FileType*> types;
    for (const FileType& t : fileTypes())
        if (t.dialogs & dialog) types.push_back(&t);
    return types;
}

}  // namespace

const std::vector<FileType>& fileTypes() { return table(); }

// The ending is stored in lower case because lookups compare it with lower-case text. The row goes
// last, so an earlier row with the same ending still wins. Growing the vector can move all rows,
// which leaves older FileType pointers dangling.
void addFileType(FileType type) {
    type.ending = lowerCase(type.ending);
    table().push_back(std::move(type));
}

// Removes every row with this ending, built in or added, and moves later rows down, so pointers
// taken before no longer fit.
void removeFileType(std::string_view ending) {
    const std::string lower = lowerCase(ending);
    auto& types = table();
    types.erase(std::remove_if(types.begin(), types.end(),
                               [&](const FileType& t) { return t.ending == lower; }),
                types.end());
}

namespace {

constexpr std::string_view kPackedEnding = ".zx0";

// The type named by path's ending (after the last dot), any case; a packed
// file's by its two endings when a row names both ("scr.zx0"), else by the
// ending before ".zx0".
const FileType* typeByEnding(std::string_view path) {
    if (isPackedPath(path)) {
        const std::string_view inner = unpackedPath(path);
        const std::size_t dot = inner.rfind('.');
        const std::size_t slash = inner.find_last_of("/\\");
        // A dot before the last slash belongs to a folder name, not to the file.
        if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
            // The dot was found in inner, but inner is the front of path, so the index fits both.
            // For "a.scr.zx0" it is 1 and both is "scr.zx0", which has a row; "a.bmp.zx0" finds
            // none and goes on as "a.bmp".
            const std::string both = lowerCase(path.substr(dot + 1));
            for (const FileType& t : fileTypes())
                if (t.ending == both) return &t;
        }
        path = inner;
    }
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return nullptr;
    const std::string ending = lowerCase(path.substr(dot + 1));
    for (const FileType& t : fileTypes())
        if (t.ending == ending) return &t;
    return nullptr;
}

// The type of three letters named by path's last three characters.
const FileType* typeByLastThree(std::string_view path) {
    const std::string lastThree = lowerCase(upperExtension(path));
    // A path shorter than three characters comes back whole, so without the length test a file
    // called just "c" would match the row "c".
    for (const FileType& t : fileTypes())
        if (t.ending.size() == 3 && t.ending == lastThree) return &t;
    return nullptr;
}

std::optional<ExportFormat> dataFormatOf(const FileType* type) {
    // Accepts null, so lookup results can be passed in unchecked.
    if (!type || type->writer != FileWriter::Data) return std::nullopt;
    return exportFormatOf(type->kind);
}

}  // namespace

bool isPackedPath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The name must be longer than the ending, so a file called just ".zx0" is not packed.
    return file.size() > kPackedEnding.size() &&
           lowerCase(file.substr(file.size() - kPackedEnding.size())) == kPackedEnding;
}

// Takes off one ending only: "a.zx0.zx0" becomes "a.zx0". The result points into path's characters
// and must not outlive them.
std::string_view unpackedPath(std::string_view path) {
    return isPackedPath(path) ? path.substr(0, path.size() - kPackedEnding.size()) : path;
}

const FileType* fileTypeOf(std::string_view path) {
    const FileType* type = typeByEnding(path);
    // The second try also serves names whose ending is unknown: "a.xbmp" has no row for "xbmp",
    // but its last three characters give "bmp". Null when both fail.
    return type ? type : typeByLastThree(path);
}

bool isPicturePath(std::string_view path) {
    const FileType* type = fileTypeOf(path);
    return type && type->kind == FileKind::Picture && type->read;
}

bool isScreenPath(std::string_view path) {
    // Packed screens count too, as "scr.zx0" has the same kind as "scr".
    const FileType* type = fileTypeOf(path);
    return type && type->kind == FileKind::Screen;
}

std::optional<ExportFormat> exportFormatOf(FileKind kind) {
    // Without a default case, compilers can warn when a new FileKind is not handled here.
    switch (kind) {
        case FileKind::Assembler: return ExportFormat::Assembler;
        case FileKind::C: return ExportFormat::C;
        case FileKind::Binary: return ExportFormat::Binary;
        case FileKind::Native:
        case FileKind::Screen:
        case FileKind::Picture:
        case FileKind::Map: break;
    }
    return std::nullopt;
}

// A data ending in the path beats the chosen format, which beats the last three characters; C is
// the last resort. "data.asm" is Assembler even when C was chosen. "databin" follows the choice,
// and is Binary without one; plain "data" without one is C.
ExportFormat exportFormatFor(std::string_view path, std::optional<ExportFormat> chosen) {
    if (const auto format = dataFormatOf(typeByEnding(path))) return *format;
    if (chosen) return *chosen;
    return dataFormatOf(typeByLastThree(path)).value_or(ExportFormat::C);
}

std::string dialogFilter(FileDialog dialog, std::string_view first) {
    std::vector<const FileType*> types = offeredIn(dialog);
    // The partition is stable, so the other types keep their table order. The comparison is exact:
    // first must be in lower case and without a dot, or nothing moves.
    std::stable_partition(types.begin(), types.end(),
                          [&](const FileType* t) { return t->ending == first; });
    return filterOf(dialog, types);
}

std::string saveFilter(bool screenSized, bool snapshotFirst) {
    std::vector<const FileType*> types = offeredIn(kSaveDialog);
    // Of the built-in rows this leaves only "tlm". With the screen types gone, snapshotFirst has
    // nothing to move.
    if (!screenSized)
        types.erase(std::remove_if(types.begin(), types.end(),
                                   [](const FileType* t) { return t->kind == FileKind::Screen; }),
                    types.end());
    if (snapshotFirst)
        std::stable_partition(types.begin(), types.end(),
                              [](const FileType* t) { return t->kind == FileKind::Screen; });
    return filterOf(kSaveDialog, types);
}

namespace {

std::vector<const FileType*> exportDataTypes(int first) {
    std::vector<const FileType*> types = offeredIn(kExportDataDialog);
    // The built-in order is bin, asm, c; first 1 gives asm, c, bin, and 4 gives the same, since 4
    // % 3 is 1. Zero or less keeps the table order, and the test for an empty list avoids a
    // division by zero.
    if (!types.empty() && first > 0)
        std::rotate(
            types.begin(),
            types.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(first) % types.size()),
            types.end());
    return types;
}

}  // namespace

std::string exportDataFilter(int first) {
    return filterOf(kExportDataDialog, exportDataTypes(first));
}

// Index counts from zero in the list that exportDataFilter made, so first must be the same in both
// calls and the table unchanged between them. This dialog has no line for all types, so filter
// lines and types match one to one: with first 1, index 2 is bin and gives Binary.
std::optional<ExportFormat> exportDataFilterFormat(int first, int index) {
    const std::vector<const FileType*> types = exportDataTypes(first);
    if (index < 0 || static_cast<size_t>(index) >= types.size()) return std::nullopt;
    return exportFormatOf(types[static_cast<size_t>(index)]->kind);
}
