/*
 * Drives one modal dialog, created by the first show, updated by later ones and destroyed by
 * close.
 */
#include "files/ui/ProgressBox.h"

#include <wx/progdlg.h>

#include <algorithm>

ProgressBox::ProgressBox(wxWindow* owner, bool stoppable) : parent(owner), canStop(stoppable) {}

// Defined here because deleting the dialog needs its complete type, which the header only
// forward-declares.
ProgressBox::~ProgressBox() = default;

// A negative fraction pulses; 0.5 gives position 500, and 1.0 is cut to 999.
bool ProgressBox::show(const std::string& text, double fraction) {
    const wxString message = wxString::FromUTF8(text + "\u2026");
    if (!dialog)
        dialog = std::make_unique<wxProgressDialog>(
            "Import", message, 1000, parent,
            wxPD_APP_MODAL | wxPD_ELAPSED_TIME | (canStop ? wxPD_CAN_ABORT : 0));
    // The box stays below its maximum: at it, the toolkit's box would wait
    // to be closed.
    const bool go = fraction < 0
                        ? dialog->Pulse(message)
                        : dialog->Update(std::clamp(static_cast<int>(fraction * 1000), 0, 999),
                                         message);
    // Only a stoppable box can answer false.
    return go || !canStop;
}

void ProgressBox::close() { dialog.reset(); }
