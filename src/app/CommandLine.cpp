/*
 * Turns the arguments into a CommandLine and builds the texts that its actions call for. Parsing
 * goes through the arguments once, either collecting file names or leaving early through stop()
 * with a result that holds only the action and the refused option. The text functions just return
 * strings, so printing and the exit code are the caller's job. The help and refusal texts share
 * usageLine(), which keeps their usage line the same.
 */
#include "app/CommandLine.h"

#include "TilmoraVersion.h"
#include "files/HelperSandbox.h"

namespace {

// Starts from a fresh CommandLine, so files collected before the deciding option are dropped:
// "a.tlm --help" gives Help with an empty file list.
CommandLine stop(CommandLine::Action action, const std::string& refused = {}) {
    CommandLine line;
    line.action = action;
    line.refused = refused;
    return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool options = true;
    for (const std::string& argument : arguments) {
        // Only the first "--" is swallowed. With options off, a second one falls through to the
        // last branch and becomes a file name.
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--help") {
            return stop(CommandLine::Action::Help);
        } else if (options && argument == "--version") {
            // A lone "-" is refused here too, while an empty argument passes on as a file name.
            return stop(CommandLine::Action::Version);
        } else if (options && !argument.empty() && argument[0] == '-') {
            return stop(CommandLine::Action::Refuse, argument);
        } else {
            line.files.push_back(argument);
        }
    }
    return line;
}

namespace {

std::string usageLine(std::string_view program) {
    return "Usage: " + std::string(program) + " [--help] [--version] [--] [FILE]...\n";
}

}  // namespace

std::string helpText(std::string_view program) {
    return usageLine(program) +
           "Draw ZX Spectrum graphics (sprites, tiles, fonts, screens) under the machine's\n"
           "colour rules and export them as bytes for Z80 programs.\n"
           "\n"
           "Each FILE is opened in the window: a Tilmora graphic (.tlm), a screen\n"
           "snapshot (.scr), or a picture (BMP, GIF, JPG, PNG, PCX, TIF, IFF, XPM)\n"
           "fitted to Spectrum cells.\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "  --         end of options: every later argument is a file name\n"
           "\n"
           "Settings come from the first Tilmora.ini found beside the program, in\n"
           "$XDG_CONFIG_HOME/tilmora/ (~/.config/tilmora/ when unset), or among the\n"
           "installed defaults. The program never writes the file.\n";
}

std::string versionText() {
    return std::string("tilmora " TILMORA_VERSION_TEXT "\n") + kHelperSandboxText + "\n";
}

std::string refusalText(std::string_view program, std::string_view option) {
    return std::string(program) + ": unknown option '" + std::string(option) + "'\n" +
           usageLine(program) + "Try '" + std::string(program) + " --help' for more.\n";
}
