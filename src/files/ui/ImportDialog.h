#pragma once
// The Import dialog: the picture (a whole sprite sheet with its cut lines)
// and what it becomes, side by side, each filling its room or at the zoom
// chosen, with the fitting method and its settings, the sprite sheet cut, the
// key colour and the frame to look at. The result follows every change at
// once; OK takes the settings, Cancel leaves them. The pictures are drawn by
// the core (files/ImportPreviewPicture.h); the dialog only shows them.
#include <wx/dialog.h>

#include "files/ImportPreview.h"

class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxScrolledWindow;
class wxSlider;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

// Identifiers of the dialog's controls.
namespace importid {
constexpr int Method = 2301;      // choice: the fitting methods
constexpr int Brightness = 2302;  // sliders, percent
constexpr int Contrast = 2303;
constexpr int Saturation = 2304;
constexpr int Sheet = 2305;  // radio box: none, cells, grid, a part at full size
constexpr int CellWidth = 2306;
constexpr int CellHeight = 2307;
constexpr int Columns = 2308;
constexpr int Rows = 2309;
constexpr int Margin = 2310;
constexpr int Spacing = 2311;
constexpr int UseKey = 2312;  // check box
constexpr int Key = 2313;     // text: RRGGBB
constexpr int Frame = 2314;   // spin: the frame looked at
constexpr int Zoom = 2315;    // choice: Fit, x1 to x4
constexpr int Source = 2316;  // bitmap: the picture
constexpr int Result = 2317;  // bitmap: the graphic
constexpr int Note = 2318;    // text: frames, or what is wrong
constexpr int CropLeft = 2319;  // spins: the corner of the part kept at full size
constexpr int CropTop = 2320;
}  // namespace importid

class ImportDialog : public wxDialog {
public:
    ImportDialog(wxWindow* parent, ImportPreview& preview, const ImportSettings& settings,
                 int zoom);

    // The settings as the controls show them (the last valid key colour).
    ImportSettings settings() const { return current; }
    int zoom() const;

private:
    void onChange();
    void showPictures();

    ImportPreview& preview;
    ImportSettings current;
    wxChoice* method;
    wxSlider* brightness;
    wxSlider* contrast;
    wxSlider* saturation;
    wxRadioBox* sheet;
    wxSpinCtrl* cellWidth;
    wxSpinCtrl* cellHeight;
    wxSpinCtrl* columns;
    wxSpinCtrl* rows;
    wxSpinCtrl* margin;
    wxSpinCtrl* spacing;
    wxSpinCtrl* cropLeft;
    wxSpinCtrl* cropTop;
    wxCheckBox* useKey;
    wxTextCtrl* key;
    wxSpinCtrl* frame;
    wxChoice* zoomChoice;
    wxScrolledWindow* sourceArea;
    wxScrolledWindow* resultArea;
    wxStaticBitmap* source;
    wxStaticBitmap* result;
    wxStaticText* note;
};

// Shows the dialog modally; true when closed with OK, settings and zoom then
// holding the choices and preview updated to them.
bool askImportSettings(wxWindow* parent, ImportPreview& preview, ImportSettings& settings,
                       int& zoom);
