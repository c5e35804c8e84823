/*
 * Shows a picture beside the graphic made from it, and redoes both as the controls change. The
 * constructor builds the controls, binds their events and makes the first call to onChange.
 * onChange gathers the controls into settings, hands them to the ImportPreview, reports the
 * outcome in the note and the OK button, and ends in showPictures, which draws from the preview
 * and the current settings. The preview belongs to the caller and is updated while the dialog is
 * open, so after Cancel it has still been through the settings tried. askImportSettings runs the
 * whole exchange and copies the settings back only on OK.
 */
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

#include "files/ImportPreviewPicture.h"
#include "files/ProcessImageCodec.h"
#include "files/ui/ProgressBox.h"

namespace {

// The side of each picture's area: a whole screen at x2 fits.
const wxSize kArea(520, 392);

// The core's picture, as a bitmap to show.
wxBitmap bitmapOf(const Pixmap& shown) {
    const int w = shown.width(), h = shown.height();
    // An empty picture becomes a single pixel, so callers get a bitmap they can show.
    if (w <= 0 || h <= 0) return wxBitmap(1, 1);
    // The buffer must come from malloc, because wxImage releases the data it takes over with free.
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 3));
    if (!data) return wxBitmap(1, 1);
    std::memcpy(data, shown.data(), static_cast<size_t>(w) * h * 3);
    // With false as the last argument the image owns the buffer, so it must not be freed here.
    return wxBitmap(wxImage(w, h, data, false));
}

// The room a picture has in its area: all of it but a small border.
wxSize roomOf(wxScrolledWindow* area) {
    const wxSize client = area->GetClientSize();
    // At least 1 each way, so the scale is never worked out for an area with no room, as when the
    // window is squeezed very small.
    return {std::max(1, client.GetWidth() - 4), std::max(1, client.GetHeight() - 4)};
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

// Builds a scrolling area and hands back, through the reference, the bitmap control inside it,
// which showPictures fills later.
wxScrolledWindow* pictureArea(wxWindow* parent, int id, wxStaticBitmap*& bitmap) {
    auto* area = new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, kArea,
                                      wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN);
    // Without a scroll rate a wxScrolledWindow does not scroll, and the larger zooms would be cut
    // off.
    area->SetScrollRate(8, 8);
    area->SetMinSize(kArea);
    bitmap = new wxStaticBitmap(area, id, wxBitmap(1, 1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 without wxEXPAND keeps the control at its bitmap's own size.
    sizer->Add(bitmap, 0, wxALL, 0);
    area->SetSizer(sizer);
    return area;
}

}  // namespace

// The preview is kept by reference and must outlive the dialog, while the settings are copied.
// Controls made with new belong to their parent window, and sizers to the window or sizer they are
// put in, so nothing is deleted here.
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
    // Labels are added in the order of the enum's values, so the selected index converts straight
    // to a FitMethod, here and in onChange.
    for (int m = 0; m < kFitMethodCount; ++m)
        methods.Add(wxString::FromUTF8(fitMethodLabel(static_cast<FitMethod>(m))));
    method = new wxChoice(this, importid::Method, wxDefaultPosition, wxDefaultSize, methods);
    method->SetSelection(static_cast<int>(settings.fit.method));
    brightness = slider(this, importid::Brightness, settings.fit.brightness);
    contrast = slider(this, importid::Contrast, settings.fit.contrast);
    saturation = slider(this, importid::Saturation, settings.fit.saturation);
    useKey = new wxCheckBox(this, importid::UseKey, "Key colour (transparent):");
    useKey->SetValue(settings.fit.key.has_value());
    // With no key set the field still offers a colour, but it has no effect until the box is
    // ticked.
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
    // The four entries must stay in the order of SheetCut::Kind (None, Cell, Grid, Crop), as the
    // index is cast to it and back.
    sheet = new wxRadioBox(this, importid::Sheet, "Sprite sheet", wxDefaultPosition,
                           wxDefaultSize, 4, cuts, 1, wxRA_SPECIFY_COLS);
    sheet->SetSelection(static_cast<int>(settings.sheet.kind));
    // The range alone does not enforce multiples of 8: 17 can be entered here, and is left for the
    // check of the cut to refuse.
    cellWidth = spin(this, importid::CellWidth, 8, 256, settings.sheet.width);
    cellHeight = spin(this, importid::CellHeight, 8, 192, settings.sheet.height);
    columns = spin(this, importid::Columns, 1, kMaxSheetCount, settings.sheet.columns);
    rows = spin(this, importid::Rows, 1, kMaxSheetCount, settings.sheet.rows);
    margin = spin(this, importid::Margin, 0, kMaxSheetGap, settings.sheet.margin);
    spacing = spin(this, importid::Spacing, 0, kMaxSheetGap, settings.sheet.spacing);
    // Starting at 0 keeps negative corners, which the cut check refuses, from being entered.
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
    // "Fit" fills the room (a whole zoom where one fits); x1 to x4 scroll.
    const wxString zooms[] = {"Fit", "x1", "x2", "x3", "x4"};
    zoomChoice = new wxChoice(this, importid::Zoom, wxDefaultPosition, wxDefaultSize, 5, zooms);
    // The index is itself the zoom: 0 for Fit, 1 to 4 for the fixed sizes. Clamping keeps a
    // remembered value outside that range from selecting nothing.
    zoomChoice->SetSelection(std::clamp(initialZoom, 0, 4));
    auto* view = new wxBoxSizer(wxHORIZONTAL);
    view->Add(label("Frame:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    view->Add(frame, 0, wxRIGHT, 12);
    view->Add(label("Zoom:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    view->Add(zoomChoice, 0);
    // The width is reserved now, while the text is empty, so the layout has room for the messages
    // set later.
    note = new wxStaticText(this, importid::Note, wxEmptyString, wxDefaultPosition,
                            wxSize(420, -1));

    auto* settingsRow = new wxBoxSizer(wxHORIZONTAL);
    settingsRow->Add(fit, 0, wxALL, 5);
    auto* sheetColumn = new wxBoxSizer(wxVERTICAL);
    sheetColumn->Add(sheet, 0, wxBOTTOM, 4);
    sheetColumn->Add(cut, 0);
    settingsRow->Add(sheetColumn, 0, wxALL, 5);

    // The standard identifiers let wxDialog close itself with the matching result, and onChange
    // finds this button by wxID_OK.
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
    // Sized before the first onChange, because showPictures measures the picture areas to choose a
    // scale.
    top->Fit(this);
    Centre(wxBOTH);

    // Every change shows its result at once.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { onChange(); });
    // Command events travel up from a control to its parent, so one handler on the dialog serves
    // every control of a kind. They are bound only after all controls exist, since onChange reads
    // them. The frame and zoom controls come this way too, although they alter only what is looked
    // at.
    Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { onChange(); });
    Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { onChange(); });
    // A larger room shows the pictures larger.
    for (wxScrolledWindow* area : {sourceArea, resultArea})
        area->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            // Skipping lets the scrolled window do its own handling of the new size as well.
            event.Skip();
            // Only Fit depends on the room. The redraw waits until the size event is over, because
            // showPictures lays out the same areas again.
            if (zoom() == 0) CallAfter([this] { showPictures(); });
        });
    // Fills the pictures, the note and the enabled states for the starting settings.
    onChange();
}

// No selection is reported as -1, which counts as Fit.
int ImportDialog::zoom() const { return std::max(0, zoomChoice->GetSelection()); }

void ImportDialog::onChange() {
    // Starting from a copy of the current settings keeps the values that have no control here.
    ImportSettings next = current;
    next.fit.method = static_cast<FitMethod>(std::max(0, method->GetSelection()));
    next.fit.brightness = brightness->GetValue();
    next.fit.contrast = contrast->GetValue();
    next.fit.saturation = saturation->GetValue();
    std::string problem;
    // Cleared first, so that an unticked box means no key colour at all.
    next.fit.key.reset();
    if (useKey->GetValue()) {
        const std::string word = key->GetValue().ToStdString();
        // A word that is no colour leaves the key unset in next, but the problem recorded here
        // keeps next from being adopted, so current holds on to the last valid key.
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
    // Only the fields the chosen cut uses are enabled. This happens before the problem is looked
    // at, so a bad key colour does not leave the wrong fields active.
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
        // Cutting and scaling many frames can take a while: shown once it lasts.
        ProgressBox box(this, false);
        // Declared after the box it points to, so it is destroyed first.
        DelayedProgress progress(&box);
        preview.update(current, &progress);
        // Only a bad key colour skips the update. Other errors come from the preview, after
        // current has already taken the new values; OK is then disabled below, so they cannot be
        // accepted.
        problem = preview.error();
    }
    wxWindow* ok = FindWindow(wxID_OK);
    // Both tests are needed: after a bad key colour the preview may still hold the graphic from an
    // earlier update.
    if (ok) ok->Enable(problem.empty() && preview.graphic());
    if (!problem.empty()) {
        note->SetForegroundColour(*wxRED);
        note->SetLabel(wxString::FromUTF8(problem));
    } else {
        // Puts back the normal colour, which an earlier problem may have turned red.
        note->SetForegroundColour(GetForegroundColour());
        // With 40 frames found and 32 kept the note reads "40 frames, 32 of them fit into one
        // graphic"; with equal counts it gives just the number.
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
    // Drawn after a problem too, so the pictures still follow the frame and zoom controls.
    showPictures();
}

void ImportDialog::showPictures() {
    // At least 1, so the spin control has a valid range when no frame was found.
    const int frames = std::max(1, preview.framesFound());
    frame->SetRange(1, frames);
    // The control counts from 1 and n from 0. If a new cut lowers the count from 12 to 4 while
    // frame 12 is chosen, n becomes 3.
    const int n = std::clamp(frame->GetValue(), 1, frames) - 1;
    const int chosenZoom = zoom();
    // The picture: with a sheet cut, the whole sheet the frame comes from with
    // the lines where frames are cut, the frame looked at marked; else the
    // picture the frame is.
    const wxSize sourceRoom = roomOf(sourceArea);
    const std::vector<RgbaImage>& decoded = preview.decoded();
    if (current.sheet.kind != SheetCut::Kind::None && !decoded.empty()) {
        // The frame number is turned into a picture and a cell within it, using the size of the
        // first picture.
        const SheetPlace place =
            sheetPlace(current.sheet, decoded[0].width, decoded[0].height, n);
        // The picture's index is capped at the last one, so the lookup cannot run past the end.
        const RgbaImage& sheetPicture =
            decoded[static_cast<size_t>(std::min<int>(place.picture, int(decoded.size()) - 1))];
        const PreviewScale scale = previewScale(sheetPicture.width, sheetPicture.height,
                                                sourceRoom.GetWidth(), sourceRoom.GetHeight(),
                                                chosenZoom);
        // The picture is scaled first and the lines are drawn over the copy. The cells go through
        // the same scale, so the lines land on the edges of the scaled cells.
        Pixmap shown = shownPicture(sheetPicture, current.fit, scale);
        drawCutLines(shown,
                     shownCells(sheetCutCells(current.sheet, sheetPicture.width, sheetPicture.height),
                                scale, sheetPicture.width, sheetPicture.height),
                     place.cell);
        source->SetBitmap(bitmapOf(shown));
    } else {
        // Prefers the frame looked at and falls back to the first decoded picture when there are
        // no frames. Indexing by n relies on frames() having as many entries as framesFound()
        // reports.
        const RgbaImage* picture = !preview.frames().empty()
                                       ? &preview.frames()[static_cast<size_t>(n)]
                                       : decoded.empty() ? nullptr : &decoded[0];
        // With neither, the bitmap shown before stays.
        if (picture)
            source->SetBitmap(bitmapOf(shownPicture(
                *picture, current.fit,
                previewScale(picture->width, picture->height, sourceRoom.GetWidth(),
                             sourceRoom.GetHeight(), chosenZoom))));
    }
    // What it becomes, filling its own room.
    const Document* graphic = preview.graphic();
    // Layers are asked for by numbers from 1. Not every frame found may have been kept: with 40
    // found and 32 in the graphic, looking at frame 40 shows the graphic's frame 32.
    const Layer* layer = graphic ? graphic->frame(std::min(n + 1, graphic->frameCount)) : nullptr;
    if (layer) {
        const wxSize room = roomOf(resultArea);
        result->SetBitmap(bitmapOf(shownFrame(*layer, graphic->layerCount == 2,
                                              previewScale(layer->width, layer->height,
                                                           room.GetWidth(), room.GetHeight(),
                                                           chosenZoom))));
    } else {
        // Clears the last result, so an old graphic is not taken for the present one.
        result->SetBitmap(wxBitmap(1, 1));
    }
    for (wxScrolledWindow* area : {sourceArea, resultArea}) {
        // The bitmaps may have changed size, so the scrollable extent is worked out again before
        // the layout; the refresh wipes what a larger picture left behind.
        area->GetSizer()->FitInside(area);
        area->Layout();
        area->Refresh();
    }
}

bool askImportSettings(wxWindow* parent, ImportPreview& preview, ImportSettings& settings,
                       int& zoom) {
    ImportDialog dialog(parent, preview, settings, zoom);
    const bool ok = dialog.ShowModal() == wxID_OK;
    // Read before the result is tested, so the zoom is remembered after Cancel as well.
    zoom = dialog.zoom();
    if (!ok) return false;
    settings = dialog.settings();
    // Brings the caller's preview into line with exactly the settings handed back.
    preview.update(settings);
    return true;
}
