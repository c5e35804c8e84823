#pragma once
// What in a Tilmora.ini the reader cannot use, so that the user learns of it
// instead of silently getting defaults: the first line that is neither blank,
// a comment (";" or "#" first) nor a "Key=value;" of a known key with a value
// in its range, or that gives a key a second time. The first line of the file is never read as a key, so it must
// be blank or a comment.
#include <optional>
#include <string>
#include <string_view>

struct SettingsLineProblem {
    int line = 0;         // counted from 1
    std::string reason;   // e.g. "no \"=\"", "unknown key Zom"
    bool ignored = true;  // the line is not used (false: a key given again, which holds)
};

// The first such line of the file's bytes (as far as the reader reads them),
// or nothing when every line is understood.
std::optional<SettingsLineProblem> firstSettingsProblem(std::string_view fileBytes);

// The status bar's words for it: "<path>, line 12: unknown key Zom (ignored)",
// "<path>, line 30: Export_preset given again; the last one holds".
std::string settingsProblemText(const std::string& path, const SettingsLineProblem& problem);
