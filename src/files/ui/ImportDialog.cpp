#include "files/ui/ImportDialog.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <cstring>

#include "canvas/Render.h"
#include "files/ProcessImageCodec.h"

namespace {

// The side of each picture's area: a whole screen at x2 fits.
const wxSize kArea(520, 392);

// A picture of w x h from RGB bytes, each pixel zoom x zoom.
wxBitmap zoomedBitmap(int w, int h, const uint8_t* rgb, int zoom) {
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 3));
    if (!data) return wxBitmap();
    std::memcpy(data, rgb, static_cast<size_t>(w) * h * 3);
    wxImage image(w, h, data, false);
    if (zoom > 1) image.Rescale(w * zoom, h * zoom, wxIMAGE_QUALITY_NEAREST);
    return wxBitmap(image);
}

// Transparency is shown as a grey checkerboard of 4x4 squares.
Rgb checkerColour(int x, int y) {
    const uint8_t v = ((x / 4 + y / 4) % 2) ? 0xC0 : 0x90;
    return {v, v, v};
}

// The picture with its transparent pixels as the checkerboard.
std::vector<uint8_t> shownColours(const RgbaImage& picture, const FitOptions& options) {
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const size_t i = static_cast<size_t>(y) * picture.width + x;
            const uint8_t* p = &picture.rgba[i * 4];
            if (transparentPixel(p, options)) {
                const Rgb c = checkerColour(x, y);
                rgb[i * 3] = c.r;
                rgb[i * 3 + 1] = c.g;
                rgb[i * 3 + 2] = c.b;
            } else {
                std::memcpy(&rgb[i * 3], p, 3);
            }
        }
    return rgb;
}

wxSpinCtrl* spin(wxWindow* parent, int id, int minimum, int maximum, int value) {
    auto* s = new wxSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                             wxSP_ARROW_KEYS, minimum, maximum, value);
    return s;
}

wxSlider* slider(wxWindow* parent, int id, int value) {
    return new wxSlider(parent, id, value, 0, kMaxAdjustPercent, wxDefaultPosition,
                        wxSize(200, -1), wxSL_HORIZONTAL | wxSL_LABELS);
}

wxScrolledWindow* pictureArea(wxWindow* parent, int id, wxStaticBitmap*& bitmap) {
    auto* area = new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, kArea,
                                      wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN);
    area->SetScrollRate(8, 8);
    area->SetMinSize(kArea);
    bitmap = new wxStaticBitmap(area, id, wxBitmap(1, 1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bitmap, 0, wxALL, 0);
    area->SetSizer(sizer);
    return area;
}

}  // namespace

ImportDialog::ImportDialog(wxWindow* parent, ImportPreview& importPreview,
                           const ImportSettings& settings, int initialZoom)
    : wxDialog(parent, wxID_ANY, "Import", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      preview(importPreview),
      current(settings) {
    // The pictures, side by side.
    auto* pictures = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Picture"), 0, wxBOTTOM, 3);
    sourceArea = pictureArea(this, importid::Source, source);
    left->Add(sourceArea, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Result"), 0, wxBOTTOM, 3);
    resultArea = pictureArea(this, importid::Result, result);
    right->Add(resultArea, 1, wxEXPAND);
    pictures->Add(left, 1, wxEXPAND | wxALL, 5);
    pictures->Add(right, 1, wxEXPAND | wxALL, 5);

    // The fitting.
    wxArrayString methods;
    for (int m = 0; m < kFitMethodCount; ++m)
        methods.Add(wxString::FromUTF8(fitMethodLabel(static_cast<FitMethod>(m))));
    method = new wxChoice(this, importid::Method, wxDefaultPosition, wxDefaultSize, methods);
    method->SetSelection(static_cast<int>(settings.fit.method));
    brightness = slider(this, importid::Brightness, settings.fit.brightness);
    contrast = slider(this, importid::Contrast, settings.fit.contrast);
    saturation = slider(this, importid::Saturation, settings.fit.saturation);
    useKey = new wxCheckBox(this, importid::UseKey, "Key colour (transparent):");
    useKey->SetValue(settings.fit.key.has_value());
    key = new wxTextCtrl(this, importid::Key,
                         settings.fit.key ? colourWord(*settings.fit.key) : "FF00FF",
                         wxDefaultPosition, wxSize(90, -1));
    auto* fit = new wxFlexGridSizer(2, 4, 8);
    fit->Add(new wxStaticText(this, wxID_ANY, "Method:"), 0, wxALIGN_CENTER_VERTICAL);
    fit->Add(method, 0);
    fit->Add(new wxStaticText(this, wxID_ANY, "Brightness %:"), 0, wxALIGN_CENTER_VERTICAL);
    fit->Add(brightness, 0);
    fit->Add(new wxStaticText(this, wxID_ANY, "Contrast %:"), 0, wxALIGN_CENTER_VERTICAL);
    fit->Add(contrast, 0);
    fit->Add(new wxStaticText(this, wxID_ANY, "Saturation %:"), 0, wxALIGN_CENTER_VERTICAL);
    fit->Add(saturation, 0);
    fit->Add(useKey, 0, wxALIGN_CENTER_VERTICAL);
    fit->Add(key, 0);

    // The sheet.
    const wxString cuts[] = {"One picture", "Cells of W x H", "Grid of columns x rows",
                             "A part at full size (crop)"};
    sheet = new wxRadioBox(this, importid::Sheet, "Sprite sheet", wxDefaultPosition,
                           wxDefaultSize, 4, cuts, 1, wxRA_SPECIFY_COLS);
    sheet->SetSelection(static_cast<int>(settings.sheet.kind));
    cellWidth = spin(this, importid::CellWidth, 8, 256, settings.sheet.width);
    cellHeight = spin(this, importid::CellHeight, 8, 192, settings.sheet.height);
    columns = spin(this, importid::Columns, 1, kMaxSheetCount, settings.sheet.columns);
    rows = spin(this, importid::Rows, 1, kMaxSheetCount, settings.sheet.rows);
    margin = spin(this, importid::Margin, 0, kMaxSheetGap, settings.sheet.margin);
    spacing = spin(this, importid::Spacing, 0, kMaxSheetGap, settings.sheet.spacing);
    cropLeft = spin(this, importid::CropLeft, 0, 65535, settings.sheet.left);
    cropTop = spin(this, importid::CropTop, 0, 65535, settings.sheet.top);
    auto* cut = new wxFlexGridSizer(4, 4, 8);
    const auto label = [this](const char* text) { return new wxStaticText(this, wxID_ANY, text); };
    cut->Add(label("Cell W:"), 0, wxALIGN_CENTER_VERTICAL);
    cut->Add(cellWidth);
    cut->Add(label("H:"), 0, wxALIGN_CENTER_VERTICAL);
    cut->Add(cellHeight);
    cut->Add(label("Columns:"), 0, wxALIGN_CENTER_VERTICAL);
    cut->Add(columns);
    cut->Add(label("Rows:"), 0, wxALIGN_CENTER_VERTICAL);
    cut->Add(rows);
    cut->Add(label("Margin:"), 0, wxALIGN_CENTER_VERTICAL);
    cut->Add(margin);
    cut->Add(label("Spacing:"), 0, wxALIGN_CENTER_VERTICAL);
    cut->Add(spacing);
    cut->Add(label("Crop X:"), 0, wxALIGN_CENTER_VERTICAL);
    cut->Add(cropLeft);
    cut->Add(label("Y:"), 0, wxALIGN_CENTER_VERTICAL);
    cut->Add(cropTop);

    // What is looked at.
    frame = spin(this, importid::Frame, 1, 1, 1);
    const wxString zooms[] = {"x1", "x2", "x3", "x4"};
    zoomChoice = new wxChoice(this, importid::Zoom, wxDefaultPosition, wxDefaultSize, 4, zooms);
    zoomChoice->SetSelection(std::clamp(initialZoom, 1, 4) - 1);
    auto* view = new wxBoxSizer(wxHORIZONTAL);
    view->Add(label("Frame:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    view->Add(frame, 0, wxRIGHT, 12);
    view->Add(label("Zoom:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    view->Add(zoomChoice, 0);
    note = new wxStaticText(this, importid::Note, wxEmptyString, wxDefaultPosition,
                            wxSize(420, -1));

    auto* settingsRow = new wxBoxSizer(wxHORIZONTAL);
    settingsRow->Add(fit, 0, wxALL, 5);
    auto* sheetColumn = new wxBoxSizer(wxVERTICAL);
    sheetColumn->Add(sheet, 0, wxBOTTOM, 4);
    sheetColumn->Add(cut, 0);
    settingsRow->Add(sheetColumn, 0, wxALL, 5);

    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(view, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->Add(note, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->Add(ok, 0, wxALL, 5);
    bottom->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(pictures, 1, wxEXPAND);
    top->Add(settingsRow, 0);
    top->Add(bottom, 0, wxEXPAND);
    SetSizer(top);
    top->Fit(this);
    Centre(wxBOTH);

    // Every change shows its result at once.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { onChange(); });
    onChange();
}

int ImportDialog::zoom() const { return zoomChoice->GetSelection() + 1; }

void ImportDialog::onChange() {
    ImportSettings next = current;
    next.fit.method = static_cast<FitMethod>(std::max(0, method->GetSelection()));
    next.fit.brightness = brightness->GetValue();
    next.fit.contrast = contrast->GetValue();
    next.fit.saturation = saturation->GetValue();
    std::string problem;
    next.fit.key.reset();
    if (useKey->GetValue()) {
        const std::string word = key->GetValue().ToStdString();
        if (const auto colour = colourFromWord(word)) next.fit.key = colour;
        else problem = "The key colour " + word + " is not six hex digits";
    }
    next.sheet.kind = static_cast<SheetCut::Kind>(std::max(0, sheet->GetSelection()));
    next.sheet.width = cellWidth->GetValue();
    next.sheet.height = cellHeight->GetValue();
    next.sheet.columns = columns->GetValue();
    next.sheet.rows = rows->GetValue();
    next.sheet.margin = margin->GetValue();
    next.sheet.spacing = spacing->GetValue();
    next.sheet.left = cropLeft->GetValue();
    next.sheet.top = cropTop->GetValue();
    const bool crop = next.sheet.kind == SheetCut::Kind::Crop;
    cropLeft->Enable(crop);
    cropTop->Enable(crop);
    const bool cells = next.sheet.kind == SheetCut::Kind::Cell;
    const bool grid = next.sheet.kind == SheetCut::Kind::Grid;
    cellWidth->Enable(cells);
    cellHeight->Enable(cells);
    columns->Enable(grid);
    rows->Enable(grid);
    margin->Enable(cells || grid);
    spacing->Enable(cells || grid);

    if (problem.empty()) {
        // An impossible value changes nothing: the last good result stays.
        current = next;
        preview.update(current);
        problem = preview.error();
    }
    wxWindow* ok = FindWindow(wxID_OK);
    if (ok) ok->Enable(problem.empty() && preview.graphic());
    if (!problem.empty()) {
        note->SetForegroundColour(*wxRED);
        note->SetLabel(wxString::FromUTF8(problem));
    } else {
        note->SetForegroundColour(GetForegroundColour());
        const int found = preview.framesFound(), kept = preview.framesKept();
        wxString text = kept < found
                            ? wxString::Format("%d frames, %d of them fit into one graphic", found,
                                               kept)
                            : wxString::Format(found == 1 ? "%d frame" : "%d frames", found);
        // A picture shrunk to fit says so, and how to keep it at full size.
        if (!preview.scaled().empty())
            text += wxString::FromUTF8("; " + preview.scaled() + " (or crop a part at full size)");
        note->SetLabel(text);
    }
    showPictures();
}

void ImportDialog::showPictures() {
    const int frames = std::max(1, preview.framesFound());
    frame->SetRange(1, frames);
    const int n = std::clamp(frame->GetValue(), 1, frames) - 1;
    const int z = zoom();
    if (!preview.frames().empty()) {
        const RgbaImage& picture = preview.frames()[static_cast<size_t>(n)];
        const std::vector<uint8_t> colours = shownColours(picture, current.fit);
        source->SetBitmap(zoomedBitmap(picture.width, picture.height, colours.data(), z));
    } else if (!preview.decoded().empty()) {
        const RgbaImage& picture = preview.decoded()[0];
        const std::vector<uint8_t> colours = shownColours(picture, current.fit);
        source->SetBitmap(zoomedBitmap(picture.width, picture.height, colours.data(), z));
    }
    const Document* graphic = preview.graphic();
    const Layer* layer = graphic ? graphic->frame(std::min(n + 1, graphic->frameCount)) : nullptr;
    if (layer) {
        Pixmap shown = renderPreview(*layer, false, ZoneHighlight{}, 1);
        // The mask's background shows as the picture's transparency does.
        if (graphic->layerCount == 2 && layer->mask)
            for (int y = 0; y < layer->height; ++y)
                for (int x = 0; x < layer->width; ++x)
                    if (layer->mask->pixel(x, y)) shown.set(x, y, checkerColour(x, y));
        result->SetBitmap(zoomedBitmap(shown.width(), shown.height(), shown.data(), z));
    } else {
        result->SetBitmap(wxBitmap(1, 1));
    }
    for (wxScrolledWindow* area : {sourceArea, resultArea}) {
        area->GetSizer()->FitInside(area);
        area->Layout();
        area->Refresh();
    }
}

bool askImportSettings(wxWindow* parent, ImportPreview& preview, ImportSettings& settings,
                       int& zoom) {
    ImportDialog dialog(parent, preview, settings, zoom);
    const bool ok = dialog.ShowModal() == wxID_OK;
    zoom = dialog.zoom();
    if (!ok) return false;
    settings = dialog.settings();
    preview.update(settings);
    return true;
}
