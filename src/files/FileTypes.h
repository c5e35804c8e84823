#pragma once
// Every file type the program reads or writes, in one table: the ending, what
// the file holds, whether the loader reads it and what writes it, whether it
// can hold transparent pixels, and the file dialogs that offer it. The
// loader, Save, Export Data, Export Image, Export Animation, the dialogs'
// filters and tilmora-export all decide from this table, so a new file type
// is one row.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a file holds.
enum class FileKind : uint8_t {
    Native,     // a Tilmora graphic
    Screen,     // a screen snapshot
    Picture,    // a picture, fitted to cells when read
    Assembler,  // data export: assembler source
    C,          // data export: C source
    Binary,     // data export: the raw bytes
    Map,        // a Tiled map, opened as a map with its tile set
};

// What writes a file of the type when its name alone decides (tilmora-export).
enum class FileWriter : uint8_t {
    None,       // read only
    Save,       // the graphic itself (Save)
    Data,       // Export Data
    Picture,    // one frame as a picture (Export Image)
    Animation,  // every frame as an animation (Export Animation)
};

// The file dialogs, as bits of FileType::dialogs.
enum FileDialog : unsigned {
    kOpenDialog = 1,
    kImportDialog = 2,
    kSaveDialog = 4,
    kExportDataDialog = 8,
    kExportImageDialog = 16,
    kOpenMapDialog = 32,
    kTileSetDialog = 64,  // New map's tile set from a file: graphics only
};

struct FileType {
    std::string ending;  // lower case, without the dot: "tlm"
    FileKind kind = FileKind::Native;
    std::string description;  // as the dialogs name it
    bool read = false;        // the loader opens it
    FileWriter writer = FileWriter::None;
    bool transparency = false;  // a picture that can hold transparent pixels
    unsigned dialogs = 0;       // FileDialog bits
};

// Every type, in the order the dialogs list them.
const std::vector<FileType>& fileTypes();
// Adds a type at the end of the table (a new type is a row of fileTypes;
// this lets a test add one).
void addFileType(FileType type);
// Removes the type of ending again (a test's own row).
void removeFileType(std::string_view ending);

// The type of path: by its ending (after the last dot, any case), else by its
// last three letters as earlier versions decided (so "picturePNG" is a PNG
// picture); none for anything else. A name ending in ".zx0" is packed, and
// the ending before says what it packs: "title.scr.zx0" is a screen (the row
// "scr.zx0"), "hero.bin.zx0" data (the row "bin").
const FileType* fileTypeOf(std::string_view path);

// True when path's name ends in ".zx0" (any case) after something else: the
// file holds its type's bytes packed with ZX0.
bool isPackedPath(std::string_view path);
// path without its ".zx0" ending (path itself when it has none).
std::string_view unpackedPath(std::string_view path);

// True when path names a picture the loader imports.
bool isPicturePath(std::string_view path);
// True when path names a screen snapshot.
bool isScreenPath(std::string_view path);

// The data writers of Export Data.
enum class ExportFormat { Assembler, Binary, C };
// The writer of a data kind; none for the other kinds.
std::optional<ExportFormat> exportFormatOf(FileKind kind);
// The writer a data export to path uses: a data type's ending decides; for
// any other ending the type chosen in the dialog (when it could tell), else
// the last three letters of the name (BIN, ASM), else C source.
ExportFormat exportFormatFor(std::string_view path, std::optional<ExportFormat> chosen = {});

// A dialog's filter in the toolkit's "label|pattern|..." form: every type
// offered in dialog, in table order (first, when given, leads; the others
// keep their order), each as "description|*.ending". The open and import
// dialogs begin with a line for all their types together.
std::string dialogFilter(FileDialog dialog, std::string_view first = {});
// The Save dialog's filter for a graphic: the screen snapshot only when the
// graphic is screen sized; a single screen offers the snapshot first.
std::string saveFilter(bool screenSized, bool snapshotFirst);
// Export Data's filter: its types turned so that the one at index first (in
// table order) leads and the others follow round.
std::string exportDataFilter(int first);
// The data writer at index of exportDataFilter(first).
std::optional<ExportFormat> exportDataFilterFormat(int first, int index);
