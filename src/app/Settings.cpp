// Reader for Tilmora.ini. The file is a list of "Key=value;" lines; each key is
// looked up on its own over the whole text, so keys may come in any order and
// anything else in the file (comments, unknown keys) is simply never matched.
#include "app/Settings.h"

#include <cstdint>
#include <fstream>
#include <string>

const char* const kSettingsFailedMessage = "Tilmora.ini failed. Using defaults";

namespace {

// Only this many characters of the file are looked at.
constexpr std::size_t kMaxSettingsChars = 9999;

constexpr const char* kSettingsFileName = "Tilmora.ini";

// Position just after "\nKey=" (first occurrence), or npos.
std::size_t valueStart(std::string_view text, std::string_view key) {
    std::string needle;
    needle.reserve(key.size() + 2);
    needle += '\n';
    needle += key;
    needle += '=';
    const std::size_t at = text.find(needle);
    return at == std::string_view::npos ? std::string_view::npos : at + needle.size();
}

// The value runs from its start up to the next ";" (or the end of the text).
std::string_view valueAt(std::string_view text, std::size_t start) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    return text.substr(start, end - start);
}

}  // namespace

std::string settingsText(std::string_view fileBytes) {
    std::string_view kept = fileBytes.substr(0, kMaxSettingsChars);
    const std::size_t nul = kept.find('\0');
    if (nul != std::string_view::npos) kept = kept.substr(0, nul);
    std::string text(kept);
    text += ';';
    return text;
}

int readIntSetting(std::string_view text, std::string_view key, int minimum, int maximum,
                   int fallback) {
    const std::size_t start = valueStart(text, key);
    if (start == std::string_view::npos) return fallback;

    // Every character counts as a digit, whatever it is: a blank or a sign just
    // pushes the number somewhere odd, which the range check then rejects. The
    // sum wraps like a 32-bit int; it is kept unsigned so the wrap is defined.
    std::uint32_t folded = 0;
    for (char c : valueAt(text, start)) {
        const int code = static_cast<signed char>(c);  // bytes above 127 count as negative
        folded = folded * 10u + static_cast<std::uint32_t>(code - '0');
    }
    const auto value = static_cast<std::int32_t>(folded);

    if (value < minimum || value > maximum) return fallback;
    return value;
}

std::string readPathSetting(std::string_view text, std::string_view key,
                            std::string_view fallback) {
    const std::size_t start = valueStart(text, key);
    if (start == std::string_view::npos) return std::string(fallback);
    return std::string(valueAt(text, start));
}

Settings parseSettings(std::string_view text) {
    Settings s;
    auto flag = [&](std::string_view key, bool fallback) {
        return readIntSetting(text, key, 0, 1, fallback ? 1 : 0) != 0;
    };

    s.Zoom = readIntSetting(text, "Zoom", 0, 12, 5);
    s.AutoZoom = flag("AutoZoom", false);
    s.Size_wx = readIntSetting(text, "Size_wx", 470, 1280, 500);
    s.Size_wy = readIntSetting(text, "Size_wy", 260, 1024, 300);
    s.Cursor_Mode = readIntSetting(text, "Cursor_Mode", 0, 2, 0);
    s.Ink = readIntSetting(text, "Ink", 0, 8, 8);
    s.Paper = readIntSetting(text, "Paper", 0, 8, 8);
    s.Bright = readIntSetting(text, "Bright", 0, 2, 2);
    s.Flash = readIntSetting(text, "Flash", 0, 2, 2);

    // Five sort keys written as one number, most significant first, e.g. 43210.
    // Anything that is not an ordering of 0-4 (the 668 fallback included)
    // leaves the natural order.
    {
        int value = readIntSetting(text, "Priorities", 0, 43210, 668);
        std::array<int, 5> digits{};
        for (int i = 4; i >= 0; --i) {
            digits[static_cast<std::size_t>(i)] = value % 10;
            value /= 10;
        }
        bool seen[5] = {false, false, false, false, false};
        bool ordering = true;
        for (int d : digits) {
            if (d > 4 || seen[d]) {
                ordering = false;
                break;
            }
            seen[d] = true;
        }
        s.Priorities = ordering ? digits : std::array<int, 5>{0, 1, 2, 3, 4};
    }

    s.Pixel_grid = flag("Pixel_grid", true);
    s.Character_grid = flag("Character_grid", true);
    s.NewSize_x = readIntSetting(text, "NewSize_x", 1, 256, 32);
    s.NewSize_y = readIntSetting(text, "NewSize_y", 1, 192, 32);
    s.SaveAttrOption = readIntSetting(text, "SaveAttrOption", 0, 3, 0);
    s.Interleave = readIntSetting(text, "Interleave", 0, 5, 0);
    if (s.Interleave == 3) s.Interleave = 0;  // 3 is not an interleave of its own
    s.MaskFirst = readIntSetting(text, "MaskFirst", 0, 1, 0);
    s.AttrMask = readIntSetting(text, "AttrMask", 0, 1, 0);
    s.AttrMaskInk = readIntSetting(text, "AttrMaskInk", 0, 1, 0);
    s.AttrMaskPaper = readIntSetting(text, "AttrMaskPaper", 0, 1, 0);
    s.AttrMaskBright = readIntSetting(text, "AttrMaskBright", 0, 1, 0);
    s.AttrMaskFlash = readIntSetting(text, "AttrMaskFlash", 0, 1, 0);
    s.ZigZag = readIntSetting(text, "ZigZag", 0, 1, 0);
    s.Z88dksize = readIntSetting(text, "Z88dksize", 0, 1, 0);
    s.NoLabel = readIntSetting(text, "NoLabel", 0, 1, 0);
    s.Append = readIntSetting(text, "Append", 0, 1, 0);
    s.AsmType = readIntSetting(text, "AsmType", 0, 7, 0);
    s.DefaultExport = readIntSetting(text, "DefaultExport", 0, 2, 0);
    s.Eff_pixattr = readIntSetting(text, "Eff_pixattr", 0, 2, 0);
    s.Eff_arr_shift = flag("Eff_arr_shift", false);
    s.Eff_arr_char = flag("Eff_arr_char", false);
    s.RememberOpenFilePath = flag("RememberOpenFilePath", true);
    s.RememberImportImagePath = flag("RememberImportImagePath", true);
    s.RememberSavePath = flag("RememberSavePath", true);
    s.RememberExportDataPath = flag("RememberExportDataPath", true);
    s.RememberExportImagePath = flag("RememberExportImagePath", true);
    s.OpenFilePath = readPathSetting(text, "OpenFilePath");
    s.ImportImagePath = readPathSetting(text, "ImportImagePath");
    s.SavePath = readPathSetting(text, "SavePath");
    s.ExportDataPath = readPathSetting(text, "ExportDataPath");
    s.ExportImagePath = readPathSetting(text, "ExportImagePath");
    s.Warn_closefile = readIntSetting(text, "Warn_closefile", 0, 1, 1);
    s.Warn_exitprogram = readIntSetting(text, "Warn_exitprogram", 0, 1, 1);
    s.Warn_spriteremove = readIntSetting(text, "Warn_spriteremove", 0, 1, 1);
    s.Save_showdialog = readIntSetting(text, "Save_showdialog", 0, 1, 1);
    return s;
}

std::string settingsFilePath(std::string_view programPath) {
    const std::size_t slash = programPath.rfind('/');
    const std::size_t backslash = programPath.rfind('\\');
    std::size_t last = std::string_view::npos;
    if (slash != std::string_view::npos) last = slash;
    if (backslash != std::string_view::npos &&
        (last == std::string_view::npos || backslash > last))
        last = backslash;

    std::string path;
    if (last != std::string_view::npos) path.assign(programPath.substr(0, last + 1));
    path += kSettingsFileName;
    return path;
}

bool loadSettings(std::string_view programPath, Settings& out) {
    std::ifstream file(settingsFilePath(programPath), std::ios::in | std::ios::binary);
    if (!file) {
        out = Settings{};
        return false;
    }
    std::string bytes(kMaxSettingsChars, '\0');
    file.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    out = parseSettings(settingsText(bytes));
    return true;
}
