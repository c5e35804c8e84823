// The program's entry point; kept apart so that tests can link the window.
// The command line is read first: --help and --version answer without a
// display, and a mistyped option stops before a window opens.
#include <cstdio>
#include <string>
#include <vector>

#include <wx/init.h>

#include "app/CommandLine.h"
#include "files/ProgramPath.h"
#include "app/ui/TilmoraApp.h"

namespace {

// What the application object is made with; wxEntry makes it through
// makeApp, as it would a class named in wxIMPLEMENT_APP.
std::vector<std::string> windowArgs;

wxAppConsole* makeApp() { return new TilmoraApp(windowArgs); }

// Prints text; a failed write (a closed or full stdout) fails the program.
int print(std::FILE* stream, const std::string& text, int status) {
    std::fputs(text.c_str(), stream);
    if (std::fflush(stream) != 0 || std::ferror(stream)) return 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
        case CommandLine::Action::Help: return print(stdout, helpText("tilmora"), 0);
        case CommandLine::Action::Version: return print(stdout, versionText(), 0);
        case CommandLine::Action::Refuse:
            print(stderr, refusalText("tilmora", line.refused), 2);
            return 2;
        case CommandLine::Action::Run: break;
    }

    windowArgs.push_back(runningProgramPath(argc > 0 ? argv[0] : "tilmora"));
    windowArgs.insert(windowArgs.end(), line.files.begin(), line.files.end());
    // The application is made inside wxEntry, so that a toolkit that cannot
    // start (no display) reports it on stderr rather than in a dialog box.
    // The toolkit gets only the program's name: no file name can be taken
    // for one of its options.
    wxApp::SetInitializerFunction(makeApp);
    int wxArgc = 1;
    char programName[] = "tilmora";
    char* wxArgv[] = {programName, nullptr};
    return wxEntry(wxArgc, wxArgv);
}
