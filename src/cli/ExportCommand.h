#pragma once
// tilmora-export: the editor's conversions from the command line. It loads a
// graphic with the editor's loader and writes it with the editor's writers,
// so a build script gets byte for byte what Export Data, Save and Export
// Image would write.
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/ExportData.h"
#include "export/ExportSettings.h"
#include "export/OutputOptions.h"
#include "files/ImageCodec.h"
#include "files/ImageImport.h"

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;  // unreadable input, unwritable output
constexpr int kExitUsage = 2;   // bad option or arguments

// What the command line asks for. Option values left unset keep the
// settings file's value (or the defaults).
struct ExportRequest {
    bool help = false;
    bool version = false;
    bool info = false;
    std::string input;
    std::string output;
    std::optional<std::string> name;
    std::optional<std::string> settingsFile;
    int frame = 1;

    // Animation: an animated GIF (--gif, or an OUTPUT ending .gif) or a
    // sprite sheet (--sheet COLUMNS, 0 all in one row).
    bool gif = false;
    std::optional<int> sheetColumns;
    int ticksPerFrame = 5;  // 50 Hz ticks each frame is shown (--ticks, or --delay MS)
    int zoom = 1;
    bool pingPong = false;
    bool transparent = false;  // the mask lets the background through

    // Importing a picture input: each left unset keeps the settings file's.
    std::optional<FitMethod> method;
    std::optional<int> brightness, contrast, saturation;
    std::optional<SheetCut> sheetCut;  // --sheet-cell or --sheet-grid
    std::optional<int> margin, spacing;
    std::optional<Rgb> keyColour;
    std::optional<std::pair<int, int>> crop;  // --crop X,Y: a part at full size

    // The import settings after the settings file's: flags override it.
    void applyTo(ImportSettings& import) const;

    std::optional<int> data;  // SaveAttrOption
    std::optional<std::array<int, 5>> priorities;
    std::optional<int> interleave;
    std::optional<int> asmType;
    std::optional<std::array<int, 4>> attrMask;  // ink, paper, bright, flash
    bool maskFirst = false, zigzag = false, z88dk = false, noLabel = false, append = false;

    std::optional<std::string> preset;   // an engine preset, or "custom"
    std::optional<ExportFormat> format;  // --format: the writer, whatever OUTPUT's name
    bool constArray = false;             // --const: C arrays const
    std::optional<int> shifts;           // --shifts: Custom's pre-shifted copies
    std::optional<int> pack;             // --pack: Export_pack, 1 zx0, 2 zx0-back
    bool packFrames = false;             // --pack-frames: each frame packed apart
    // --locate X,Y: where a pixel lies in the export (of frame, in the mask).
    std::optional<std::pair<int, int>> locate;
    bool mask = false;

    // The options after the settings: flags override the file.
    void applyTo(OutputOptions& options) const;
    void applyTo(ExportSettings& settings) const;
};

// The request, or the reason it is not one (for the usage message).
struct ParsedRequest {
    std::optional<ExportRequest> request;
    std::string error;
};
ParsedRequest parseExportArguments(const std::vector<std::string>& args);

// A failure as stderr reports it: the text begins with the path it is
// about (text itself when it begins with one of paths, else the first path,
// a colon and the text).
std::string aboutPath(const std::string& text, std::initializer_list<std::string> paths);

// Runs the whole command (args without the program name). Writes what it
// reports to out and err; pictures are decoded and encoded through codec.
int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const ImageCodec* codec);
