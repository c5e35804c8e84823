#pragma once
// "New Graph Properties": asks the width and height of a new graphic.
#include <optional>

#include <wx/dialog.h>

#include "model/GraphicSize.h"

// The dialog's controls.
namespace newgraphicid {
enum : int { Caption = 2082, SizeX = 2102, SizeY = 2103 };
}

class wxSpinCtrl;

class NewGraphicDialog : public wxDialog {
public:
    // Starts at width x height (the settings' proposal); the parent is the
    // main window.
    NewGraphicDialog(wxWindow* parent, int width, int height);

    int graphicWidth() const;
    int graphicHeight() const;

private:
    wxSpinCtrl* sizeX;
    wxSpinCtrl* sizeY;
};

// Shows the dialog modally; the size entered on OK, nothing otherwise.
std::optional<GraphicSize> askNewGraphicSize(wxWindow* parent, int width, int height);
