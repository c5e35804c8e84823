#include "app/ui/TilmoraApp.h"

#include <stdlib.h>

#include "app/MenuModel.h"
#include "app/Settings.h"
#include "app/ui/TheFrame.h"

TheFrame* makeMainWindow(const std::vector<std::string>& args) {
    Settings settings;
    const bool loaded = loadSettings(args.empty() ? "" : args[0], settings);
    const std::vector<std::string> files(args.begin() + (args.empty() ? 0 : 1), args.end());
    return new TheFrame(kProgramTitle, wxDefaultPosition, wxDefaultSize, settings, loaded, files);
}

bool TilmoraApp::Initialize(int& argc, wxChar** argv) {
    // Classic scroll bars beside the canvas: GTK's overlay ones cover its
    // last rows and columns and take the clicks there. Set before GTK starts.
    ::setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    return wxApp::Initialize(argc, argv);
}

bool TilmoraApp::OnInit() {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i].utf8_str());
    TheFrame* frame = makeMainWindow(args);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
