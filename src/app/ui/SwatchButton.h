#pragma once
// A colour button that draws its swatch itself, so that the chosen colour
// (the one disabled button of its row) shows at full colour inside a strong
// frame, whatever the theme does to disabled widgets. A click on an enabled
// button sends wxEVT_BUTTON with the button's identifier; a disabled one
// takes no clicks. It never takes the keyboard focus.
#include <wx/bitmap.h>
#include <wx/window.h>

class SwatchButton : public wxWindow {
public:
    // label: the swatch; chosen: the swatch drawn while the button is disabled.
    SwatchButton(wxWindow* parent, wxWindowID id, const wxBitmap& label, const wxBitmap& chosen);

    const wxBitmap& GetBitmapLabel() const { return label; }
    const wxBitmap& GetBitmapDisabled() const { return chosen; }

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    void DoEnable(bool enable) override;
    wxSize DoGetBestClientSize() const override;

private:
    void onPaint(wxPaintEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);

    wxBitmap label;
    wxBitmap chosen;
    bool pressed = false;
};
