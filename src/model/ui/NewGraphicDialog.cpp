/*
 * Builds a small modal dialog with two number fields and OK and Cancel buttons, and returns what
 * was entered. The constructor creates the controls as children of the dialog, which then owns
 * them, and arranges them with nested sizers. askNewGraphicSize runs the dialog and reads both
 * fields while it still exists.
 */
#include "model/ui/NewGraphicDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {
// The range starts at 1, so a size of zero cannot be chosen.
wxSpinCtrl* sizeControl(wxWindow* parent, int id, int value, int maximum) {
    // The toolkit's own width: room for three digits and both arrows.
    return new wxSpinCtrl(parent, id, wxString::Format("%d", value), wxDefaultPosition,
                          wxDefaultSize, wxSP_ARROW_KEYS, 1, maximum, value);
}
}  // namespace

NewGraphicDialog::NewGraphicDialog(wxWindow* parent, int width, int height)
    : wxDialog(parent, wxID_ANY, "New Graph Properties", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    sizeX = sizeControl(this, newgraphicid::SizeX, width, 256);
    sizeY = sizeControl(this, newgraphicid::SizeY, height, 192);

    // Two columns, filled in the order of the Add calls: each caption must come just before its
    // field to share its row.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->Add(new wxStaticText(this, newgraphicid::Caption, "Size X:"), 0, wxALIGN_CENTER | wxALL,
              0);
    grid->Add(sizeX, 0, wxALIGN_CENTER | wxALL, 5);
    grid->Add(new wxStaticText(this, newgraphicid::Caption, "Size Y:"), 0, wxALIGN_CENTER | wxALL,
              5);
    grid->Add(sizeY, 0, wxALIGN_CENTER | wxALL, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Enter confirms (OK is the default button), Escape cancels.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(top);
    // Needs the complete sizer tree, since the dialog takes its size from it; centring comes
    // after, once that size is known.
    top->Fit(this);
    Centre(wxBOTH);
}

int NewGraphicDialog::graphicWidth() const { return sizeX->GetValue(); }
int NewGraphicDialog::graphicHeight() const { return sizeY->GetValue(); }

std::optional<GraphicSize> askNewGraphicSize(wxWindow* parent, int width, int height) {
    NewGraphicDialog dialog(parent, width, height);
    // Cancel, Escape or closing the window all end here without a size.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return GraphicSize{dialog.graphicWidth(), dialog.graphicHeight()};
}
