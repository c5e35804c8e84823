#pragma once
// Names are UTF-8 text: these step through it a character at a time, so that
// cutting a name never splits a character.
#include <cstddef>
#include <string_view>

// Bytes of the character starting at text[at]: 1 to 4 for a well-formed
// sequence, 1 for a stray byte (which then counts as a character of its own).
inline std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

// The byte offsets where each character of text starts.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        visit(text.substr(at, length));
        at += length;
    }
}
