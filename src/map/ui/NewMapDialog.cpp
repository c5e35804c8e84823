/*
 * Asks for the settings of a new map in a modal dialog. The controls are filled from a proposed
 * request, and the same kind of request is read back from them once the user presses OK. Both
 * lists are passed on by position, so the order in which their entries are added is what gives a
 * selection its meaning.
 */
#include "map/ui/NewMapDialog.h"

#include <iterator>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "map/TileMap.h"

namespace {
// The lower bound of 1 keeps a side of zero from being chosen. The parent window owns the control
// and deletes it.
wxSpinCtrl* spin(wxWindow* parent, int value, int maximum) {
    return new wxSpinCtrl(parent, wxID_ANY, wxString::Format("%d", value), wxDefaultPosition,
                          wxDefaultSize, wxSP_ARROW_KEYS, 1, maximum, value);
}
}  // namespace

NewMapDialog::NewMapDialog(wxWindow* parent, const NewMapRequest& p,
                           const std::vector<std::string>& graphics)
    : wxDialog(parent, wxID_ANY, "New map", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    width = spin(this, p.width, kMaxMapSide);
    height = spin(this, p.height, kMaxMapSide);
    screenWidth = spin(this, p.screenWidth, kMaxMapSide);
    screenHeight = spin(this, p.screenHeight, kMaxMapSide);
    tileSize = new wxChoice(this, wxID_ANY);
    // Stays at the first size when the proposed one isn't in the table.
    int chosenSize = 0;
    for (size_t i = 0; i < std::size(kTileSizes); ++i) {
        // Entries are added in table order, because request() uses the selection as an index into
        // kTileSizes.
        tileSize->Append(wxString::Format("%d x %d", kTileSizes[i][0], kTileSizes[i][1]));
        if (kTileSizes[i][0] == p.tileWidth && kTileSizes[i][1] == p.tileHeight)
            chosenSize = static_cast<int>(i);
    }
    tileSize->SetSelection(chosenSize);
    tileSet = new wxChoice(this, wxID_ANY);
    for (const std::string& name : graphics) tileSet->Append(wxString::FromUTF8(name));
    tileSet->Append("A graphic file...");
    // The index just past the graphics is valid too, being the file entry. With three graphics, 0
    // to 3 are kept, while -1 or 4 falls back to 0.
    tileSet->SetSelection(
        p.tileSet >= 0 && p.tileSet <= static_cast<int>(graphics.size()) ? p.tileSet : 0);

    auto* grid = new wxFlexGridSizer(2, 4, 8);
    const auto row = [this, grid](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    };
    row("Map width (tiles):", width);
    row("Map height (tiles):", height);
    row("Screen width (tiles):", screenWidth);
    row("Screen height (tiles):", screenHeight);
    row("Tile size (pixels):", tileSize);
    row("Tile set:", tileSet);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The standard ids let wxDialog close itself with that id as the result of ShowModal.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(top);
    // Sized once the sizer holds everything, and centred after that, since centring depends on the
    // final size.
    top->Fit(this);
    Centre(wxBOTH);
}

NewMapRequest NewMapDialog::request() const {
    NewMapRequest r;
    r.width = width->GetValue();
    r.height = height->GetValue();
    r.screenWidth = screenWidth->GetValue();
    r.screenHeight = screenHeight->GetValue();
    // GetSelection gives -1 when nothing is selected, which would index before the table.
    const int size = std::max(0, tileSize->GetSelection());
    r.tileWidth = kTileSizes[size][0];
    r.tileHeight = kTileSizes[size][1];
    // A value equal to the number of graphics means that a file is to be picked instead.
    r.tileSet = tileSet->GetSelection();
    return r;
}

std::optional<NewMapRequest> askNewMapSettings(wxWindow* parent, const NewMapRequest& proposed,
                                               const std::vector<std::string>& graphics) {
    NewMapDialog dialog(parent, proposed, graphics);
    // Cancelling or closing the dialog gives no request at all, so the caller can tell it from
    // accepting the proposal unchanged.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.request();
}
