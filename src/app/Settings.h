#pragma once
// The user's preferences from Tilmora.ini, read once at start-up and never
// written. Every field is named exactly as its key in the file.
#include <array>
#include <string>
#include <string_view>

struct Settings {
    int Zoom = 5;
    bool AutoZoom = false;
    int Size_wx = 500;
    int Size_wy = 300;
    int Cursor_Mode = 0;
    int Ink = 8;
    int Paper = 8;
    int Bright = 2;
    int Flash = 2;
    std::array<int, 5> Priorities{0, 1, 2, 3, 4};
    bool Pixel_grid = true;
    bool Character_grid = true;
    int NewSize_x = 32;
    int NewSize_y = 32;
    int SaveAttrOption = 0;
    int Interleave = 0;
    int MaskFirst = 0;
    int AttrMask = 0;
    int AttrMaskInk = 0;
    int AttrMaskPaper = 0;
    int AttrMaskBright = 0;
    int AttrMaskFlash = 0;
    int ZigZag = 0;
    int Z88dksize = 0;
    int NoLabel = 0;
    int Append = 0;
    int AsmType = 0;
    int DefaultExport = 0;
    int Eff_pixattr = 0;
    bool Eff_arr_shift = false;
    bool Eff_arr_char = false;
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
    int Warn_closefile = 1;
    int Warn_exitprogram = 1;
    int Warn_spriteremove = 1;
    int Save_showdialog = 1;
};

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

// Reads the settings file that belongs to programPath. Returns false (and the
// defaults) when the file cannot be opened.
bool loadSettings(std::string_view programPath, Settings& out);

extern const char* const kSettingsFailedMessage;  // "Tilmora.ini failed. Using defaults"
