#pragma once
// The editor's command line: graphic files to open, and the two options that
// answer on the terminal and stop before any window is made. It is read
// before the toolkit starts, so `tilmora --help` works without a display.
#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    enum class Action {
        Run,      // start the editor and open files
        Help,     // print helpText() and exit 0
        Version,  // print versionText() and exit 0
        Refuse,   // print refusalText() on stderr and exit 2
    };
    Action action = Action::Run;
    std::vector<std::string> files;  // in the order given
    std::string refused;             // the option that was not understood
};

// Reads the arguments after the program's name. The first of --help,
// --version or an unknown option decides; anything else starting with "-"
// is unknown. "--" ends the options: every later argument is a file name,
// even one starting with "-".
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The texts printed; program is the name to show (usually "tilmora").
std::string helpText(std::string_view program);
std::string versionText();
std::string refusalText(std::string_view program, std::string_view option);
