#include "app/ui/TilmoraApp.h"

#include <stdlib.h>

#include <utility>

#include <wx/log.h>

#include "app/MenuModel.h"
#include "app/Settings.h"
#include "app/SettingsSearch.h"
#include "app/ui/TheFrame.h"
#include "files/Recovery.h"

TheFrame* makeMainWindow(const std::vector<std::string>& args) {
    return makeMainWindow(args,
                          settingsSearchPaths(args.empty() ? "" : args[0], processEnvironment(),
                                              installedDataDirectory()));
}

TheFrame* makeMainWindow(const std::vector<std::string>& args,
                         const std::vector<std::string>& settingsPaths) {
    Settings settings;
    const SettingsReading reading = readFirstSettingsFile(settingsPaths, settings);
    const std::vector<std::string> files(args.begin() + (args.empty() ? 0 : 1), args.end());
    auto* frame = new TheFrame(kProgramTitle, wxDefaultPosition, wxDefaultSize, settings,
                               !reading.path.empty(), files);
    frame->editor().reportAtStart(reading.problem);
    return frame;
}

TilmoraApp::TilmoraApp(std::vector<std::string> windowArgs) : windowArgs(std::move(windowArgs)) {}

bool TilmoraApp::Initialize(int& argc, wxChar** argv) {
    // Classic scroll bars beside the canvas: GTK's overlay ones cover its
    // last rows and columns and take the clicks there. Set before GTK starts.
    ::setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    // The editor draws with cairo alone. Without this GDK loads the system's
    // OpenGL driver while it opens the display, to pick visuals for GL: about
    // 100 ms of start-up and 50 MB of memory, for nothing.
    ::setenv("GDK_GL", "disable", 0);
    return wxApp::Initialize(argc, argv);
}

bool TilmoraApp::OnInit() {
    // The toolkit's debug messages (about accelerators GTK keeps out of its
    // menus, for one) are for its own developers: a user who starts the
    // editor from a terminal sees nothing unless something is wrong.
    wxLog::SetLogLevel(wxLOG_Info);
    TheFrame* frame = makeMainWindow(windowArgs);
    frame->Show(true);
    SetTopWindow(frame);
    const EnvironmentLookup environment = processEnvironment();
    frame->startRecovery(recoveryRoot(environment("XDG_STATE_HOME"), environment("HOME")));
    return true;
}
