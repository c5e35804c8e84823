/*
 * Goes through the settings text line by line and returns the first line that is not understood or
 * that repeats a key. lineProblem judges a line's form and key name, then valueProblem holds the
 * value against the key's entry in the settings table. Repeats are found in firstSettingsProblem,
 * which alone remembers the keys of earlier lines.
 */
#include "app/SettingsCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "app/Settings.h"
#include "export/OutputOptions.h"

namespace {

bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

bool digitsOnly(std::string_view s) {
    // Nine digits give at most 999999999, which fits a 32-bit long, so std::stol cannot overflow.
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
}

// Why value does not fit key, or "".
std::string valueProblem(const SettingKey& key, std::string_view value) {
    if (key.kind == SettingKey::Kind::Path) return "";
    const std::string outOfRange = "value out of range for " + std::string(key.name);
    if (!digitsOnly(value)) return outOfRange;
    const long number = std::stol(std::string(value));
    if (number < key.minimum || number > key.maximum) return outOfRange;
    if (key.kind == SettingKey::Kind::Order) {
        std::array<int, 5> digits{};
        long rest = number;
        // Digits come off the right end, so a short number gets zeros in front: 1234 becomes 0, 1,
        // 2, 3, 4.
        for (int i = 4; i >= 0; --i, rest /= 10) digits[static_cast<std::size_t>(i)] = rest % 10;
        if (!isPriorityOrder(digits)) return outOfRange;
    }
    return "";
}

// Why the line is not understood, or "".
std::string lineProblem(std::string_view line, bool first) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // blank holds for an empty line too, so front() always has a character to read.
    if (blank(line) || line.front() == ';' || line.front() == '#') return "";
    if (first) return "the first line is never read";
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "no \"=\"";
    const std::string_view name = line.substr(0, equals);
    const SettingKey* key = findSettingKey(name);
    if (!key) return "unknown key " + std::string(name);
    // Without a ";" on its own line, the reader would run the value on into the next one.
    const std::size_t end = line.find(';', equals);
    if (end == std::string_view::npos) return "no \";\" after the value of " + std::string(name);
    return valueProblem(*key, line.substr(equals + 1, end - equals - 1));
}

}  // namespace

std::optional<SettingsLineProblem> firstSettingsProblem(std::string_view fileBytes) {
    // Exactly what the reader looks at, without the ";" it adds.
    std::string text = settingsText(fileBytes);
    text.pop_back();
    std::set<std::string, std::less<>> given;
    std::size_t start = 0;
    // With <=, an empty text or the end after a last line break still counts as one blank line;
    // start then passes size() and the loop ends.
    for (int number = 1; start <= text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        std::string why = lineProblem(line, number == 1);
        if (!why.empty()) return SettingsLineProblem{number, std::move(why)};
        // A line understood that sets a key: the reader takes its last line.
        if (const std::size_t equals = line.find('=');
            number > 1 && equals != std::string_view::npos && findSettingKey(line.substr(0, equals)) &&
            !given.insert(std::string(line.substr(0, equals))).second)
            return SettingsLineProblem{
                number, std::string(line.substr(0, equals)) + " given again; the last one holds",
                false};
        start = end + 1;
    }
    return std::nullopt;
}

std::string settingsProblemText(const std::string& path, const SettingsLineProblem& problem) {
    return path + ", line " + std::to_string(problem.line) + ": " + problem.reason +
           (problem.ignored ? " (ignored)" : "");
}
