#pragma once
// The application object: reads the settings and builds and shows the main
// window.
#include <string>
#include <vector>

#include <wx/app.h>

class TheFrame;

class TilmoraApp : public wxApp {
public:
    // windowArgs as for makeMainWindow: the program's path, then the files
    // to open. The command line is read before the toolkit starts (see
    // TilmoraMain.cpp), so the toolkit never sees it.
    explicit TilmoraApp(std::vector<std::string> windowArgs);

    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;

private:
    std::vector<std::string> windowArgs;
};

// The main window as the program builds it: args[0] is the program's own
// path, from which Tilmora.ini is looked for (settingsSearchPaths); every
// further argument names a graphic file to open. Not yet shown.
TheFrame* makeMainWindow(const std::vector<std::string>& args);

// The same with the settings read from the first of settingsPaths that opens.
TheFrame* makeMainWindow(const std::vector<std::string>& args,
                         const std::vector<std::string>& settingsPaths);
