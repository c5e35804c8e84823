#pragma once
// The user's preferences from Tilmora.ini, read once at start-up and never
// written. They come in groups, each kept by the part of the program that
// uses it; every field is named exactly as its key in the file.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "effects/EffectsOptions.h"
#include "export/ExportSettings.h"

// The canvas and the window.
struct ViewSettings {
    int Zoom = 5;
    bool AutoZoom = false;
    int Size_wx = 500;  // the canvas area at start-up
    int Size_wy = 300;
    int Cursor_Mode = 0;
    bool Pixel_grid = true;
    bool Character_grid = true;
    int NewSize_x = 32;  // what the New dialog proposes
    int NewSize_y = 32;
    bool Frame_strip = true;  // the strip of frame pictures under the canvas
    bool Show_flash = false;  // flashing cells blink on the canvas
};

// What the pointer tools paint: 0-7 a colour and 8 keep (ink, paper), 0-1 and
// 2 keep (bright, flash).
struct ColourSettings {
    int Ink = 8;
    int Paper = 8;
    int Bright = 2;
    int Flash = 2;
};

// Where each file dialog starts, and whether it remembers the last folder.
struct DirectorySettings {
    bool RememberOpenFilePath = true;
    bool RememberImportImagePath = true;
    bool RememberSavePath = true;
    bool RememberExportDataPath = true;
    bool RememberExportImagePath = true;
    std::string OpenFilePath = ".";
    std::string ImportImagePath = ".";
    std::string SavePath = ".";
    std::string ExportDataPath = ".";
    std::string ExportImagePath = ".";
};

// The questions asked before work is lost, and the note after a Fast Save.
struct WarningSettings {
    bool Warn_closefile = true;
    bool Warn_exitprogram = true;
    bool Warn_spriteremove = true;
    bool Save_showdialog = true;
};

// How much of its changes each open graphic keeps to undo.
struct HistorySettings {
    int Undo_levels = 256;
};

// Recovery copies of unsaved graphics: written at most this many seconds
// after a change; 0 keeps none.
struct RecoverySettings {
    int Recovery_seconds = 30;
};

// How Import fits pictures: the Import dialog starts from these and keeps
// the last choice while the program runs; drops and the command line use
// them straight away. Brightness, contrast and saturation are percentages
// (100 leaves the picture as it is); Import_sheet is 0 none, 1 cells of
// Import_cellwidth x Import_cellheight, 2 a grid of Import_columns x
// Import_rows; Import_keycolour is RRGGBB or "none".
struct ImportPreferences {
    std::string Import_method = "spectrum";
    int Import_brightness = 100;
    int Import_contrast = 100;
    int Import_saturation = 100;
    int Import_sheet = 0;
    int Import_cellwidth = 16;
    int Import_cellheight = 16;
    int Import_columns = 1;
    int Import_rows = 1;
    int Import_margin = 0;
    int Import_spacing = 0;
    std::string Import_keycolour = "none";
    int Import_zoom = 0;  // the dialog's zoom: 0 fills its room, 1 to 4 that zoom
};

struct Settings {
    ViewSettings view;
    ColourSettings colours;
    ExportSettings output;  // the preset and the Custom output options
    EffectsOptions effects;
    DirectorySettings directories;
    WarningSettings warnings;
    HistorySettings history;
    RecoverySettings recovery;
    ImportPreferences import;
};

// One key of the file: its name, the range of values accepted, and the field
// it fills. A value outside the range, or a missing key, leaves the field's
// default (the value a Settings is built with).
struct SettingKey {
    enum class Kind { Number, Flag, Path, Order };
    const char* name;
    Kind kind;
    int minimum;
    int maximum;
    int* (*number)(Settings&);
    bool* (*flag)(Settings&);
    std::string* (*path)(Settings&);
    std::array<int, 5>* (*order)(Settings&);
};

// Every key the program reads, in the order of the shipped Tilmora.ini.
const std::vector<SettingKey>& settingKeys();
// The key of that name; null when there is none.
const SettingKey* findSettingKey(std::string_view name);

// The settings text: the file's characters (at most 9999, never past a NUL)
// followed by one ";".
std::string settingsText(std::string_view fileBytes);

// Key lookups over a settings text. A key is only found at the start of a line
// that is not the first ("\nKey=").
int readIntSetting(std::string_view text, std::string_view key, int minimum, int maximum,
                   int fallback);
std::string readPathSetting(std::string_view text, std::string_view key,
                            std::string_view fallback = ".");

// Every key of the file, from a settings text.
Settings parseSettings(std::string_view text);

// Where Tilmora.ini is looked for: beside the program named by argv[0].
std::string settingsFilePath(std::string_view programPath);

// Reads the settings file at path. Returns false (and the defaults) when the
// file cannot be opened.
bool loadSettingsFile(const std::string& path, Settings& out);

// Reads the settings file that belongs to programPath. Returns false (and the
// defaults) when the file cannot be opened.
bool loadSettings(std::string_view programPath, Settings& out);
