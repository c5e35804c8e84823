/*
 * Lets the user edit a copy of the effects settings in a modal dialog. askEffectsOptions opens the
 * dialog on the caller's options, the constructor loads them into the controls, and options()
 * builds a fresh value from the controls once OK has closed it. The choices live in the controls
 * alone until then, so cancelling has nothing to undo.
 */
#include "effects/ui/EffectsOptionsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

EffectsOptionsDialog::EffectsOptionsDialog(wxWindow* parent, const EffectsOptions& initial)
    : wxDialog(parent, wxID_ANY, "Set Effects Options", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    // The order of the choices is the meaning of Eff_pixattr, as options() stores the selected
    // index unconverted: 0 both planes, 1 pixels only, 2 attributes only.
    const wxString choices[] = {"Pixels and Attributes", "Pixels", "Attributes"};
    affectTo = new wxRadioBox(this, effectsid::AffectTo, "Effects affect to:", wxDefaultPosition,
                              wxDefaultSize, 3, choices, 1, wxRA_SPECIFY_COLS);
    // The radio box has items 0 to 2 only, so any other value, such as 7, opens as 0.
    affectTo->SetSelection(
        initial.Eff_pixattr >= 0 && initial.Eff_pixattr <= 2 ? initial.Eff_pixattr : 0);
    shift = new wxCheckBox(this, effectsid::Shift, "Shift (instead rotation) ");
    shift->SetValue(initial.Eff_arr_shift);
    charStep = new wxCheckBox(this, effectsid::CharStep, "Character rotation/shift");
    charStep->SetValue(initial.Eff_arr_char);
    allFrames = new wxCheckBox(this, effectsid::AllFrames, "All frames");
    allFrames->SetValue(initial.allFrames);

    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALIGN_CENTER | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTER | wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(affectTo, 0, wxALIGN_CENTER | wxALL, 5);
    top->Add(shift, 0, wxALIGN_CENTER | wxALL, 5);
    top->Add(charStep, 0, wxALIGN_CENTER | wxALL, 5);
    top->Add(allFrames, 0, wxALIGN_CENTER | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(top);
    // Fit gives the window its final size, which Centre needs to place it.
    top->Fit(this);
    Centre(wxBOTH);
}

EffectsOptions EffectsOptionsDialog::options() const {
    EffectsOptions options;
    options.Eff_pixattr = affectTo->GetSelection();
    options.Eff_arr_shift = shift->GetValue();
    options.Eff_arr_char = charStep->GetValue();
    options.allFrames = allFrames->GetValue();
    return options;
}

bool askEffectsOptions(wxWindow* parent, EffectsOptions& options) {
    EffectsOptionsDialog dialog(parent, options);
    if (dialog.ShowModal() != wxID_OK) return false;
    options = dialog.options();
    return true;
}
