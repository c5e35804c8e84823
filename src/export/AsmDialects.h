#pragma once
// The assembler dialects, one row each: the word of the command line's
// --asm, the Assembler output menu's label and help (its command is
// cmd::AsmFirst plus the row's index), the status line after choosing it, and
// how the assembler writer writes it. The row's index is its AsmType value in
// Tilmora.ini. The writer, the menu, the editor's command, the settings
// reader and tilmora-export all read this table.
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

enum class NumberFormat { Decimal3, DecimalPlain, DollarHex, ZeroXHex };

struct AsmDialect {
    const char* word;       // --asm WORD
    const char* menuLabel;  // in the Assembler output menu
    const char* menuHelp;
    bool separatorBefore;  // the menu draws a line before it
    const char* status;    // the status line after choosing it
    // The writer: a comment line naming the assembler (or null), the data
    // directive, the numbers, how many a line holds, labels cut to 13
    // characters without a colon, and the directive that names a number (or
    // null: a comment instead).
    const char* target;
    const char* directive;
    NumberFormat numbers;
    int perLine;
    bool shortLabel;
    const char* equ;
};

inline constexpr AsmDialect kAsmDialectTable[] = {
    {"generic", "Generic", "Several assemblers, decimal data", false, "Generic assembler, dec",
     nullptr, "\tDEFB\t", NumberFormat::Decimal3, 8, false, "EQU"},
    {"tasm", "TASM", "TASM, decimal data", false, "TASM, dec", "; Target Assembler: TASM",
     "\t.BYTE\t", NumberFormat::Decimal3, 8, false, ".EQU"},
    {"ez80", "The E-Z80 Way", "The E-Z80 Way", false, "The E-Z80 Way",
     "; Target Assembler: The E-Z80 Way", "              DEFB ", NumberFormat::DecimalPlain, 1,
     true, nullptr},
    {"tniasm", "tniASM", "tniASM, decimal data", false, "tniASM, dec", "; Target Assembler: tniASM",
     "\tDB\t", NumberFormat::Decimal3, 8, false, "EQU"},
    {"hex-dollar", "Generic hex (with $)", "AS80, ZMAC & Z80ASM, hex data", true,
     "Generic assembler, hex using $", nullptr, "\tDEFB\t", NumberFormat::DollarHex, 8, false,
     "EQU"},
    {"hex-0x", "Generic hex (with 0x)", "AS80, Z80v4 & Z80-ASM, hex data", false,
     "Generic assembler, hex using 0x", nullptr, "\tDEFB\t", NumberFormat::ZeroXHex, 8, false,
     "EQU"},
    {"tasm-hex", "TASM hex", "TASM, hex data", false, "TASM, hex", "; Target Assembler: TASM",
     "\t.BYTE\t", NumberFormat::DollarHex, 8, false, ".EQU"},
    {"tniasm-hex", "tniASM hex", "tniASM, hex data", false, "tniASM, hex",
     "; Target Assembler: tniASM", "\tDB\t", NumberFormat::DollarHex, 8, false, "EQU"},
};

// How many dialects there are; AsmType runs from 0 to one less.
constexpr int kAsmDialects = static_cast<int>(std::size(kAsmDialectTable));

// The dialect of an AsmType value; the first for a value out of range.
inline const AsmDialect& asmDialect(int asmType) {
    return kAsmDialectTable[asmType >= 0 && asmType < kAsmDialects ? asmType : 0];
}

// The AsmType of a command-line word; none for an unknown word.
inline std::optional<int> asmDialectByWord(std::string_view word) {
    for (int i = 0; i < kAsmDialects; ++i)
        if (word == kAsmDialectTable[i].word) return i;
    return std::nullopt;
}

// Every word, joined by separator: "generic|tasm|...".
inline std::string asmDialectWords(std::string_view separator = "|") {
    std::string words;
    for (const AsmDialect& d : kAsmDialectTable) {
        if (!words.empty()) words += separator;
        words += d.word;
    }
    return words;
}
