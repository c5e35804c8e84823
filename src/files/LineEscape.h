#pragma once
// Text that may hold any byte but NUL, kept on one line of a text file: a
// line break or a backslash is written with a backslash before it. The
// recovery index and a map's recovery copy write names and paths this way.
#include <string>
#include <string_view>

inline std::string escapeLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

inline std::string unescapeLine(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}
