#pragma once
// The main window's status bar, cheap to repaint. The pointer's read-out
// (position, colours, byte of the export) changes with every motion of a
// drag, and the toolkit's own status bar re-measured, re-ellipsized and
// redrew every field on every such paint: that was most of a drag step's
// time. This one keeps one text layout per field, lays out again only a text
// or width that changed, and a paint draws only the fields it covers. A new
// text is drawn with the window's next paint, never with a round trip of its
// own.
#include <wx/statusbr.h>

#include <vector>

class StatusBar : public wxStatusBar {
public:
    explicit StatusBar(wxWindow* parent);
    ~StatusBar() override;
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

protected:
    void DoUpdateStatusText(int number) override;

private:
    void onPaint(wxPaintEvent& event);
    void onThemeChanged(wxSysColourChangedEvent& event);

    struct Field;
    std::vector<Field> fields;
    wxColour background;
};
