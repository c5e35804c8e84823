// Reader for Tilmora.ini. The file is a list of "Key=value;" lines; each key is
// looked up on its own over the whole text, so keys may come in any order and
// anything else in the file (comments, unknown keys) is simply never matched.
#include "app/Settings.h"

#include "export/AsmDialects.h"
#include "export/EnginePresets.h"
#include "export/ExportLayout.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Only this many characters of the file are looked at.
constexpr std::size_t kMaxSettingsChars = 9999;

constexpr const char* kSettingsFileName = "Tilmora.ini";

// Position just after "\nKey=", or npos. A key given twice: the last one
// holds (and the check reports the second).
std::size_t valueStart(std::string_view text, std::string_view key) {
    std::string needle;
    needle.reserve(key.size() + 2);
    needle += '\n';
    needle += key;
    needle += '=';
    const std::size_t at = text.rfind(needle);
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

namespace {

// The table below names each field twice (key and member) through these.
// clang-format off
#define TILMORA_NUMBER(group, key, lo, hi)                                          \
    SettingKey{#key, SettingKey::Kind::Number, lo, hi,                             \
               [](Settings& s) { return &s.group.key; }, nullptr, nullptr, nullptr}
#define TILMORA_FLAG(group, key)                                                    \
    SettingKey{#key, SettingKey::Kind::Flag, 0, 1, nullptr,                        \
               [](Settings& s) { return &s.group.key; }, nullptr, nullptr}
#define TILMORA_PATH(group, key)                                                    \
    SettingKey{#key, SettingKey::Kind::Path, 0, 0, nullptr, nullptr,               \
               [](Settings& s) { return &s.group.key; }, nullptr}
// clang-format on

const std::vector<SettingKey> kSettingKeys = {
    TILMORA_NUMBER(view, Zoom, 0, 12),
    TILMORA_FLAG(view, AutoZoom),
    TILMORA_NUMBER(view, Size_wx, 470, 1280),
    TILMORA_NUMBER(view, Size_wy, 260, 1024),
    TILMORA_NUMBER(view, Cursor_Mode, 0, 2),
    TILMORA_NUMBER(colours, Ink, 0, 8),
    TILMORA_NUMBER(colours, Paper, 0, 8),
    TILMORA_NUMBER(colours, Bright, 0, 2),
    TILMORA_NUMBER(colours, Flash, 0, 2),
    // Five sort keys written as one number, most significant first, e.g. 43210.
    SettingKey{"Priorities", SettingKey::Kind::Order, 0, 43210, nullptr, nullptr, nullptr,
               [](Settings& s) { return &s.output.custom.Priorities; }},
    TILMORA_FLAG(view, Pixel_grid),
    TILMORA_FLAG(view, Character_grid),
    TILMORA_NUMBER(view, NewSize_x, 1, 256),
    TILMORA_NUMBER(view, NewSize_y, 1, 192),
    TILMORA_FLAG(view, Frame_strip),
    TILMORA_FLAG(view, Show_flash),
    TILMORA_NUMBER(output.custom, SaveAttrOption, 0, 3),
    TILMORA_NUMBER(output.custom, Interleave, 0, 5),
    TILMORA_NUMBER(output.custom, MaskFirst, 0, 1),
    TILMORA_NUMBER(output.custom, AttrMask, 0, 1),
    TILMORA_NUMBER(output.custom, AttrMaskInk, 0, 1),
    TILMORA_NUMBER(output.custom, AttrMaskPaper, 0, 1),
    TILMORA_NUMBER(output.custom, AttrMaskBright, 0, 1),
    TILMORA_NUMBER(output.custom, AttrMaskFlash, 0, 1),
    TILMORA_NUMBER(output.custom, ZigZag, 0, 1),
    TILMORA_NUMBER(output.custom, Z88dksize, 0, 1),
    TILMORA_NUMBER(output.custom, NoLabel, 0, 1),
    TILMORA_NUMBER(output.custom, Append, 0, 1),
    TILMORA_NUMBER(output.custom, AsmType, 0, kAsmDialects - 1),
    TILMORA_NUMBER(output.custom, DefaultExport, 0, 2),
    TILMORA_PATH(output, Export_preset),
    TILMORA_NUMBER(output, Export_const, 0, 1),
    TILMORA_NUMBER(output, Export_shifts, 1, 8),
    TILMORA_NUMBER(output, Export_pack, 0, 2),
    TILMORA_NUMBER(output, Export_pack_frames, 0, 1),
    TILMORA_NUMBER(effects, Eff_pixattr, 0, 2),
    TILMORA_FLAG(effects, Eff_arr_shift),
    TILMORA_FLAG(effects, Eff_arr_char),
    TILMORA_FLAG(directories, RememberOpenFilePath),
    TILMORA_FLAG(directories, RememberImportImagePath),
    TILMORA_FLAG(directories, RememberSavePath),
    TILMORA_FLAG(directories, RememberExportDataPath),
    TILMORA_FLAG(directories, RememberExportImagePath),
    TILMORA_PATH(directories, OpenFilePath),
    TILMORA_PATH(directories, ImportImagePath),
    TILMORA_PATH(directories, SavePath),
    TILMORA_PATH(directories, ExportDataPath),
    TILMORA_PATH(directories, ExportImagePath),
    TILMORA_FLAG(warnings, Warn_closefile),
    TILMORA_FLAG(warnings, Warn_exitprogram),
    TILMORA_FLAG(warnings, Warn_spriteremove),
    TILMORA_FLAG(warnings, Save_showdialog),
    TILMORA_NUMBER(history, Undo_levels, 4, 10000),
    TILMORA_NUMBER(recovery, Recovery_seconds, 0, 3600),
    TILMORA_PATH(import, Import_method),
    TILMORA_NUMBER(import, Import_brightness, 0, 200),
    TILMORA_NUMBER(import, Import_contrast, 0, 200),
    TILMORA_NUMBER(import, Import_saturation, 0, 200),
    TILMORA_NUMBER(import, Import_sheet, 0, 2),
    TILMORA_NUMBER(import, Import_cellwidth, 8, 256),
    TILMORA_NUMBER(import, Import_cellheight, 8, 192),
    TILMORA_NUMBER(import, Import_columns, 1, 1024),
    TILMORA_NUMBER(import, Import_rows, 1, 1024),
    TILMORA_NUMBER(import, Import_margin, 0, 4096),
    TILMORA_NUMBER(import, Import_spacing, 0, 4096),
    TILMORA_PATH(import, Import_keycolour),
    TILMORA_NUMBER(import, Import_zoom, 0, 4),
};

#undef TILMORA_NUMBER
#undef TILMORA_FLAG
#undef TILMORA_PATH

// The digits of a Priorities value, most significant first; empty when they
// are not an ordering of the five keys.
std::optional<std::array<int, 5>> priorityDigits(int value) {
    std::array<int, 5> digits{};
    for (int i = 4; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = value % 10;
        value /= 10;
    }
    if (!isPriorityOrder(digits)) return std::nullopt;
    return digits;
}

void readKey(std::string_view text, const SettingKey& key, Settings& out) {
    Settings defaults;
    switch (key.kind) {
        case SettingKey::Kind::Number:
            *key.number(out) =
                readIntSetting(text, key.name, key.minimum, key.maximum, *key.number(defaults));
            break;
        case SettingKey::Kind::Flag:
            *key.flag(out) = readIntSetting(text, key.name, 0, 1, *key.flag(defaults) ? 1 : 0) != 0;
            break;
        case SettingKey::Kind::Path:
            *key.path(out) = readPathSetting(text, key.name, *key.path(defaults));
            break;
        case SettingKey::Kind::Order: {
            // A value out of range, or one that is no ordering, keeps the default.
            const int value = readIntSetting(text, key.name, key.minimum, key.maximum, -1);
            const auto digits = value < 0 ? std::nullopt : priorityDigits(value);
            *key.order(out) = digits ? *digits : *key.order(defaults);
            break;
        }
    }
}

}  // namespace

const std::vector<SettingKey>& settingKeys() { return kSettingKeys; }

const SettingKey* findSettingKey(std::string_view name) {
    for (const SettingKey& key : kSettingKeys)
        if (name == key.name) return &key;
    return nullptr;
}

Settings parseSettings(std::string_view text) {
    Settings s;
    for (const SettingKey& key : kSettingKeys) readKey(text, key, s);
    s.output.custom.Interleave = interleaveKey(s.output.custom.Interleave);
    // An unknown preset name is Custom; copies are 1, 2, 4 or 8.
    if (!isExportPreset(s.output.Export_preset)) s.output.Export_preset = kCustomPreset;
    s.output.Export_shifts = preShiftedCopies(s.output.Export_shifts);
    return s;
}

std::string settingsFilePath(std::string_view programPath) {
    const std::size_t slash = programPath.rfind('/');
    const std::size_t backslash = programPath.rfind('\\');
    std::size_t last = std::string_view::npos;
    if (slash != std::string_view::npos) last = slash;
    if (backslash != std::string_view::npos && (last == std::string_view::npos || backslash > last))
        last = backslash;

    std::string path;
    if (last != std::string_view::npos) path.assign(programPath.substr(0, last + 1));
    path += kSettingsFileName;
    return path;
}

bool loadSettings(std::string_view programPath, Settings& out) {
    return loadSettingsFile(settingsFilePath(programPath), out);
}

bool loadSettingsFile(const std::string& path, Settings& out) {
    std::ifstream file(path, std::ios::in | std::ios::binary);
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
