#pragma once
// "Set Effects Options": which planes the effects change, and whether the four
// moves shift instead of wrapping and go by characters instead of pixels.
#include <wx/dialog.h>

#include "effects/EffectsOptions.h"

class wxCheckBox;
class wxRadioBox;

// Identifiers of the dialog's controls.
namespace effectsid {
constexpr int AffectTo = 2099;  // radio box: pixels and attributes, pixels, attributes
constexpr int Shift = 2100;     // check box: shift instead of wrap
constexpr int CharStep = 2101;  // check box: move by character cells
// check box: the effects change every frame
constexpr int AllFrames = 2104;
}  // namespace effectsid

class EffectsOptionsDialog : public wxDialog {
public:
    // Opens on the given options; the parent is the main window.
    EffectsOptionsDialog(wxWindow* parent, const EffectsOptions& options);

    EffectsOptions options() const;

private:
    wxRadioBox* affectTo;
    wxCheckBox* shift;
    wxCheckBox* charStep;
    wxCheckBox* allFrames;
};

// Shows the dialog modally; true when closed with OK, options then holding
// the choices. Cancelled, options stay as they were.
bool askEffectsOptions(wxWindow* parent, EffectsOptions& options);
