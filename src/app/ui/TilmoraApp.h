#pragma once
// The application object: reads the settings and builds and shows the main
// window.
#include <string>
#include <vector>

#include <wx/app.h>

class TheFrame;

class TilmoraApp : public wxApp {
public:
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
};

// The main window as the program builds it: args[0] is the program's own
// path, which locates Tilmora.ini; every further argument names a graphic
// file to open. Not yet shown.
TheFrame* makeMainWindow(const std::vector<std::string>& args);
