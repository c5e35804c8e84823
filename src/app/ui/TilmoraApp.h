#pragma once
// The application object: builds and shows the main window.
#include <wx/app.h>

class TilmoraApp : public wxApp {
public:
    bool OnInit() override;
};
