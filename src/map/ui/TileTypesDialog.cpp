/*
 * Edits the type number of each tile through a list and one spin control. The work is done on a
 * copy, edited, so the caller's vector changes only after OK. Selecting a row loads the spin
 * control from the copy; changing the spin control writes the copy and rewrites the row.
 */
#include "map/ui/TileTypesDialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {

// A type without a name is shown as its number: with three names, type 1 gives names[1], while
// type 7, a negative type or one with an empty name gives the digits.
wxString typeName(int type, const std::vector<std::string>& names) {
    if (type >= 0 && static_cast<size_t>(type) < names.size() && !names[type].empty())
        return wxString::FromUTF8(names[type]);
    return wxString::Format("%d", type);
}

wxString line(int tile, int type, const std::vector<std::string>& names) {
    return wxString::Format("Tile %d: type %d (%s)", tile, type, typeName(type, names));
}

}  // namespace

bool editTileTypesDialog(wxWindow* parent, std::vector<int>& types,
                         const std::vector<std::string>& names) {
    wxDialog dialog(parent, wxID_ANY, "Tile types", wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* list = new wxListBox(&dialog, wxID_ANY, wxDefaultPosition, wxSize(260, 300));
    for (size_t n = 0; n < types.size(); ++n)
        list->Append(line(static_cast<int>(n), types[n], names));
    auto* type = new wxSpinCtrl(&dialog, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 255, 0);
    std::vector<int> edited = types;
    // Both handlers hold references to this function's locals, which are alive while ShowModal
    // runs the dialog below.
    list->Bind(wxEVT_LISTBOX, [&](wxCommandEvent&) {
        const int n = list->GetSelection();
        if (n >= 0) type->SetValue(edited[static_cast<size_t>(n)]);
    });
    type->Bind(wxEVT_SPINCTRL, [&](wxSpinEvent&) {
        const int n = list->GetSelection();
        // With no row selected GetSelection gives wxNOT_FOUND, which is -1, so there is no tile to
        // change.
        if (n < 0) return;
        edited[static_cast<size_t>(n)] = type->GetValue();
        list->SetString(static_cast<unsigned>(n), line(n, type->GetValue(), names));
    });
    std::string legend = "Types:";
    for (size_t t = 0; t < names.size(); ++t)
        legend += " " + std::to_string(t) + " " + names[t] + (t + 1 < names.size() ? "," : "");

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(&dialog, wxID_ANY, "Type of the selected tile:"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(type, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list, 1, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(&dialog, wxID_ANY, wxString::FromUTF8(legend)), 0, wxLEFT | wxRIGHT,
             8);
    top->Add(row, 0, wxALL, 8);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    dialog.SetSizer(top);
    top->Fit(&dialog);
    dialog.Centre(wxBOTH);
    // SetSelection sends no wxEVT_LISTBOX, so the first tile's type is put into the spin control
    // by hand. With no tiles there is no edited[0] to read.
    if (list->GetCount() > 0) {
        list->SetSelection(0);
        type->SetValue(edited[0]);
    }
    if (dialog.ShowModal() != wxID_OK) return false;
    types = edited;
    return true;
}
