#pragma once
// Every option of tilmora-export, in one table: the parsers look options up
// in it, and both --help and the manual page's option list are written from
// it, so the three cannot drift apart.
#include <string>
#include <vector>

enum class OptionGroup { Presets, Output, Picture, Animation, Maps, Other };

struct CliOption {
    OptionGroup group;
    const char* name;   // "--data"
    const char* value;  // what follows it ("gfx+attr|attr+gfx|gfx|attr"), or "" for a flag
    // One line or a few for --help (wrapped there at 79 columns).
    const char* help;
    // The manual page's paragraph, in plain text (escaped for roff when
    // written); "" repeats the help.
    const char* manual;
};

// Every option, in the order --help lists them. PRESET_NAMES and ASM_WORDS in
// a value or a text stand for the presets' names and the dialects' words.
const std::vector<CliOption>& cliOptions();

// The row of an option ("-h" is --help), or null for an unknown one.
const CliOption* findCliOption(const std::string& name);

// The option lines of --help for a group, with its heading.
std::string optionHelpText(OptionGroup group);
// The manual page's OPTIONS section (roff), every group in turn.
std::string optionManualText();
