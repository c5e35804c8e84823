#pragma once
// Files dropped anywhere on the main window are opened as graphics.
#include <wx/dnd.h>

class TheFrame;

class DnDFile : public wxFileDropTarget {
public:
    explicit DnDFile(TheFrame* owner) : owner(owner) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

private:
    TheFrame* owner;
};
