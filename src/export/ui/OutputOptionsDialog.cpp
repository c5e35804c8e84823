/*
 * Builds the modal dialog that edits a data export's settings, and turns its controls back into
 * settings once the user accepts. The constructor fills the controls from the settings passed in,
 * and exportSettings() and options() read them back on top of the saved originals, so fields
 * without a control survive. A change of preset or packing goes through enableCustomOptions(),
 * which greys controls out and then refreshes the live line. The sort order and Custom's const
 * choice live in members beside their controls, which have to be kept in step. The two free
 * functions at the end own the dialog and write to the caller's settings only on OK.
 */
#include "export/ui/OutputOptionsDialog.h"

#include <utility>

#include <algorithm>
#include <initializer_list>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "export/EnginePresets.h"
#include "export/ExportLayout.h"

namespace {

// Only MoveUpId and MoveDownId are used for lookups here, by Bind and FindWindow; the other
// controls are reached through member pointers.
enum ControlId {
    DataOutputtedId = 2084,
    SortListId = 2085,
    MoveUpId = 2086,
    MoveDownId = 2087,
    MaskFirstId = 2088,
    AppendId = 2089,
    InterleaveId = 2090,
    ZigZagId = 2091,
    AttrMaskId = 2092,
    AttrMaskInkId = 2093,
    AttrMaskPaperId = 2094,
    AttrMaskBrightId = 2095,
    AttrMaskFlashId = 2096,
    Z88dkId = 2097,
    NoLabelId = 2098,
    PackingId = 2110,
    PackFramesId = 2111,
};

constexpr int kBorder = 5;
constexpr int kItemFlags = wxALL | wxALIGN_CENTER;
// Check boxes line up on the left, so their boxes form a column.
constexpr int kCheckFlags = wxALL | wxALIGN_LEFT;

// The radio box lists "Frames" and "Sprite" right after "Column": Interleave
// values 4 and 5 sit at choices 3 and 4.
int interleaveChoice(int value) { return value >= 4 ? value - 1 : value; }
// Has to stay the inverse of interleaveChoice for the values the radio box offers. Value 5 shows
// as choice 4, and choice 4 reads back as 5.
int interleaveValue(int choice) { return choice >= 3 ? choice + 1 : choice; }

}  // namespace

// The preset row is shown here as well, but editOutputOptionsDialog reads back options() alone, so
// a preset, packing or copies picked there is not returned.
OutputOptionsDialog::OutputOptionsDialog(wxWindow* parent, const OutputOptions& o)
    : OutputOptionsDialog(parent, ExportSettings{kCustomPreset, o, 0, 1, 0, 0}) {}

// priorities is a working copy whose entries index kSortKeyLabels, so each must be a valid key
// number on arrival.
OutputOptionsDialog::OutputOptionsDialog(wxWindow* parent, const ExportSettings& settings,
                                         ExportVerdict verdict_)
    : wxDialog(parent, wxID_ANY, "Set Output Options", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      verdict(std::move(verdict_)),
      initialSettings(settings),
      initial(settings.custom),
      priorities(settings.custom.Priorities) {
    const OutputOptions& o = settings.custom;
    // The layout first: an engine preset, or Custom and the options below.
    auto* presetRow = new wxBoxSizer(wxHORIZONTAL);
    preset = new wxChoice(this, wxID_ANY);
    int chosen = 0;
    for (const EnginePreset& p : enginePresets()) {
        // The count before Append is the index this entry is about to get, so choice indexes equal
        // indexes into enginePresets(), which exportSettings() relies on. A name that matches no
        // preset leaves entry 0 chosen.
        if (settings.Export_preset == p.name) chosen = static_cast<int>(preset->GetCount());
        preset->Append(wxString::FromUTF8(std::string(p.name) + " - " + p.title));
    }
    preset->SetSelection(chosen);
    shifts = new wxChoice(this, wxID_ANY);
    for (const char* copies : {"1", "2", "4", "8"}) shifts->Append(copies);
    const int copies = preShiftedCopies(settings.Export_shifts);
    // Entry n stands for 1 << n copies, the reverse of what exportSettings() computes: 8 copies
    // select entry 3, and 1 << 3 gives 8 again. A count other than 8, 4 or 2 shows as 1.
    shifts->SetSelection(copies == 8 ? 3 : copies == 4 ? 2 : copies == 2 ? 1 : 0);
    constArrays = new wxCheckBox(this, wxID_ANY, "const C arrays");
    constArrays->SetValue(settings.Export_const == 1);
    // Taken from the settings even when a preset is chosen, because the box itself will then be
    // forced to ticked and can no longer tell Custom's choice.
    customConst = settings.Export_const == 1;
    // This runs before the dialog's own check box handler, so customConst is up to date when the
    // live line is worked out. Skip passes the event on to that handler; without it the line would
    // go stale.
    constArrays->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        if (preset->GetSelection() <= 0) customConst = constArrays->GetValue();
        e.Skip();
    });
    presetRow->Add(new wxStaticText(this, wxID_ANY, "Layout"), 0, kItemFlags, kBorder);
    presetRow->Add(preset, 0, kItemFlags, kBorder);
    presetRow->Add(new wxStaticText(this, wxID_ANY, "Pre-shifted copies"), 0, kItemFlags, kBorder);
    presetRow->Add(shifts, 0, kItemFlags, kBorder);
    presetRow->Add(constArrays, 0, kCheckFlags, kBorder);

    const wxString dataChoices[] = {"Gfx+Attr", "Attr+Gfx", "Gfx", "Attr"};
    dataOutputted = new wxRadioBox(this, DataOutputtedId, "Data Outputted", wxDefaultPosition,
                                   wxDefaultSize, 4, dataChoices, 1, wxRA_SPECIFY_COLS);
    // A nonzero value shows as ticked, and options() writes back 0 or 1, so a stored 2 would
    // return as 1.
    auto check = [this](int id, const char* label, int value) {
        auto* box = new wxCheckBox(this, id, label);
        box->SetValue(value != 0);
        return box;
    };
    maskFirst = check(MaskFirstId, "Mask Before Graph", o.MaskFirst);
    attrMask = check(AttrMaskId, "Attribute Mask", o.AttrMask);
    attrMaskInk = check(AttrMaskInkId, "   Ink", o.AttrMaskInk);
    attrMaskPaper = check(AttrMaskPaperId, "   Paper", o.AttrMaskPaper);
    attrMaskBright = check(AttrMaskBrightId, "   Bright", o.AttrMaskBright);
    attrMaskFlash = check(AttrMaskFlashId, "   Flash", o.AttrMaskFlash);

    auto* checks = new wxBoxSizer(wxVERTICAL);
    for (wxCheckBox* box :
         {maskFirst, attrMask, attrMaskInk, attrMaskPaper, attrMaskBright, attrMaskFlash})
        checks->Add(box, 0, kCheckFlags, kBorder);
    auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
    firstRow->Add(dataOutputted, 0, kItemFlags, kBorder);
    firstRow->Add(checks, 0, kItemFlags, kBorder);

    auto* sortBox = new wxStaticBoxSizer(wxVERTICAL, this, "Byte sort priority");
    sortList = new wxListBox(sortBox->GetStaticBox(), SortListId, wxDefaultPosition, wxDefaultSize,
                             0, nullptr, wxLB_SINGLE);
    // Row i shows the label of priorities[i]; swapEntries keeps that pairing.
    for (int key : priorities) sortList->Append(kSortKeyLabels[key]);
    // All five keys in full, without a scroll bar: as wide as the longest
    // label and as high as five rows, with the toolkit's own padding.
    int longest = 0;
    for (const char* label : kSortKeyLabels)
        longest = std::max(longest, sortList->GetTextExtent(label).x);
    const int row = sortList->GetCharHeight() + 10;
    // With a character height of 16 a row counts 26 pixels, so the list is at least 5 * 26 + 8 =
    // 138 high; a longest label of 120 makes it at least 152 wide.
    sortList->SetMinSize(wxSize(longest + 32, 5 * row + 8));
    sortBox->Add(sortList, 0, kItemFlags, kBorder);
    // GTK does not widen a static box for its label; keep "Byte sort priority"
    // readable around the narrow list.
    const int labelWidth = sortBox->GetStaticBox()->GetTextExtent("Byte sort priority").x;
    // The -1 leaves the height to the sizer; only the width gets a minimum, the label plus 20
    // pixels.
    sortBox->SetMinSize(wxSize(labelWidth + 4 * kBorder, -1));

    auto* moves = new wxBoxSizer(wxVERTICAL);
    moves->Add(new wxButton(this, MoveUpId, "Move up"), 0, kItemFlags, kBorder);
    moves->Add(new wxButton(this, MoveDownId, "Move Down"), 0, kItemFlags, kBorder);

    // The order is tied to interleaveChoice and interleaveValue: moving or adding an entry means
    // changing both.
    const wxString interleaveChoices[] = {"Line", "Character", "Column", "Frames", "Sprite"};
    interleave = new wxRadioBox(this, InterleaveId, "Interleave", wxDefaultPosition, wxDefaultSize,
                                5, interleaveChoices, 1, wxRA_SPECIFY_COLS);

    auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
    secondRow->Add(sortBox, 0, kItemFlags, kBorder);
    secondRow->Add(moves, 0, kItemFlags, kBorder);
    secondRow->Add(interleave, 0, kItemFlags, kBorder);

    append = check(AppendId, "Append Data", o.Append);
    zigzag = check(ZigZagId, "Horizontal Zig Zag", o.ZigZag);
    z88dk = check(Z88dkId, "Add z88dk extra info", o.Z88dksize);
    noLabel = check(NoLabelId, "No ASM Label", o.NoLabel);

    // Packing applies to every layout, the presets' included.
    auto* packRow = new wxBoxSizer(wxHORIZONTAL);
    packing = new wxChoice(this, PackingId);
    for (const char* mode : {"None", "ZX0", "ZX0 backwards"}) packing->Append(mode);
    const int pack = settings.Export_pack;
    // A mode outside 0 to 2 shows as None, and is then given back as 0 on OK.
    packing->SetSelection(pack >= 0 && pack <= 2 ? pack : 0);
    packFrames = check(PackFramesId, "Each frame apart", settings.Export_pack_frames);
    packRow->Add(new wxStaticText(this, wxID_ANY, "Packing"), 0, kItemFlags, kBorder);
    packRow->Add(packing, 0, kItemFlags, kBorder);
    packRow->Add(packFrames, 0, kCheckFlags, kBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, kItemFlags, kBorder);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, kItemFlags, kBorder);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(presetRow, 0, kItemFlags, kBorder);
    presetNote = new wxStaticText(this, wxID_ANY, "");
    top->Add(presetNote, 0, kItemFlags, kBorder);
    top->Add(firstRow, 0, kItemFlags, kBorder);
    top->Add(secondRow, 0, kItemFlags, kBorder);
    for (wxCheckBox* box : {append, zigzag, z88dk, noLabel}) top->Add(box, 0, kCheckFlags, kBorder);
    top->Add(packRow, 0, kItemFlags, kBorder);
    verdictLine = new wxStaticText(this, wxID_ANY, "");
    top->Add(verdictLine, 0, kItemFlags, kBorder);
    top->Add(buttons, 0, kItemFlags, kBorder);

    // The radio index is the stored value itself, so the order of dataChoices must not change. A
    // value out of range falls back to the first entry.
    dataOutputted->SetSelection(o.SaveAttrOption >= 0 && o.SaveAttrOption <= 3 ? o.SaveAttrOption
                                                                               : 0);
    const int choice = interleaveChoice(o.Interleave);
    interleave->SetSelection(choice >= 0 && choice <= 4 ? choice : 0);

    Bind(wxEVT_BUTTON, &OutputOptionsDialog::onMoveUp, this, MoveUpId);
    Bind(wxEVT_BUTTON, &OutputOptionsDialog::onMoveDown, this, MoveDownId);
    // Skip lets the event go on to the dialog's wxEVT_CHOICE handler. The line is then worked out
    // twice for this choice, which only costs time.
    preset->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        enableCustomOptions();
        e.Skip();
    });
    packing->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        enableCustomOptions();
        e.Skip();
    });
    // Every change of a choice, box or order: the live line again.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { showVerdict(); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { showVerdict(); });
    Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { showVerdict(); });
    // Has to come after the controls exist and have their selections, since it reads them all
    // through exportSettings() for the live line. Running before Fit also lets the note and the
    // line count in the dialog's first size.
    enableCustomOptions();

    SetSizer(top);
    top->Fit(this);
    Centre(wxBOTH);
}

// Swaps rows upper and upper + 1 in the array first, then rewrites both labels from it. upper must
// be 0 to 3, which both callers check.
void OutputOptionsDialog::swapEntries(int upper) {
    std::swap(priorities[upper], priorities[upper + 1]);
    sortList->SetString(upper, kSortKeyLabels[priorities[upper]]);
    sortList->SetString(upper + 1, kSortKeyLabels[priorities[upper + 1]]);
}

void OutputOptionsDialog::onMoveUp(wxCommandEvent&) {
    const int s = sortList->GetSelection();
    if (s == wxNOT_FOUND || s < 1) return;
    swapEntries(s - 1);
    // The selection follows the moved entry, so repeated clicks carry it further up.
    sortList->SetSelection(s - 1);
    // A button click raises none of the choice, check box or radio events bound in the
    // constructor, so the line is refreshed by hand.
    showVerdict();
}

void OutputOptionsDialog::onMoveDown(wxCommandEvent&) {
    const int s = sortList->GetSelection();
    // Row 4 is the last of the five and has no lower neighbour to swap with.
    if (s == wxNOT_FOUND || s > 3) return;
    swapEntries(s);
    sortList->SetSelection(s + 1);
    showVerdict();
}

OutputOptions OutputOptionsDialog::options() const {
    // Starting from the options passed in carries along the fields that have no control here.
    OutputOptions o = initial;
    o.SaveAttrOption = dataOutputted->GetSelection();
    o.Interleave = interleaveValue(interleave->GetSelection());
    o.Priorities = priorities;
    o.MaskFirst = maskFirst->GetValue() ? 1 : 0;
    o.AttrMask = attrMask->GetValue() ? 1 : 0;
    o.AttrMaskInk = attrMaskInk->GetValue() ? 1 : 0;
    o.AttrMaskPaper = attrMaskPaper->GetValue() ? 1 : 0;
    o.AttrMaskBright = attrMaskBright->GetValue() ? 1 : 0;
    o.AttrMaskFlash = attrMaskFlash->GetValue() ? 1 : 0;
    o.Append = append->GetValue() ? 1 : 0;
    o.ZigZag = zigzag->GetValue() ? 1 : 0;
    o.Z88dksize = z88dk->GetValue() ? 1 : 0;
    o.NoLabel = noLabel->GetValue() ? 1 : 0;
    return o;
}

void OutputOptionsDialog::enableCustomOptions() {
    // Entry 0 is Custom; a missing selection, -1, is treated the same way.
    const bool custom = preset->GetSelection() <= 0;
    // The two move buttons have no member pointer and are found by id, hence the null test.
    // append, noLabel and the packing choice are not listed and stay usable with a preset.
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             dataOutputted, interleave, sortList, maskFirst, attrMask, attrMaskInk, attrMaskPaper,
             attrMaskBright, attrMaskFlash, zigzag, z88dk, shifts, FindWindow(MoveUpId),
             FindWindow(MoveDownId)})
        if (w) w->Enable(custom);
    // The tick is kept while the box is grey, and exportSettings() still reports it with packing
    // at None.
    packFrames->Enable(packing->GetSelection() > 0);
    // A preset's arrays are always const: shown so, and not to be changed.
    constArrays->SetValue(custom ? customConst : true);
    // SetValue raises no check box event, so showing a preset's forced tick does not overwrite
    // customConst, and going back to Custom restores the earlier state.
    constArrays->Enable(custom);
    presetNote->SetLabel(custom ? wxString()
                                : wxString("The preset lays out its own bytes: the greyed "
                                           "options are Custom's and do not count."));
    showVerdict();
    Layout();
}

// Hands the callback the settings as they stand now, before OK, so it runs on each change and
// should be quick. Without a callback the line stays blank.
void OutputOptionsDialog::showVerdict() {
    if (!verdictLine) return;
    verdictLine->SetLabel(verdict ? wxString::FromUTF8(verdict(exportSettings())) : wxString());
}

wxString OutputOptionsDialog::verdictText() const {
    return verdictLine ? verdictLine->GetLabel() : wxString();
}

wxString OutputOptionsDialog::presetNoteText() const {
    return presetNote ? presetNote->GetLabel() : wxString();
}

// What the box displays, which with a preset is ticked even if exportSettings() gives 0 for
// Export_const.
bool OutputOptionsDialog::constShownTicked() const { return constArrays->GetValue(); }

ExportSettings OutputOptionsDialog::exportSettings() const {
    ExportSettings s = initialSettings;
    // Filled in with a preset too, so Custom's options are not lost while a preset is in use.
    s.custom = options();
    const int chosen = preset->GetSelection();
    const auto& presets = enginePresets();
    s.Export_preset = chosen >= 0 && chosen < static_cast<int>(presets.size())
                          ? presets[static_cast<size_t>(chosen)].name
                          : kCustomPreset;
    // A missing selection, -1, is raised to 0 and gives one copy; shifting by -1 would be
    // undefined.
    s.Export_shifts = 1 << std::max(0, shifts->GetSelection());
    // Custom's choice: a preset's arrays are const whatever it says.
    s.Export_const = customConst ? 1 : 0;
    s.Export_pack = std::max(0, packing->GetSelection());
    s.Export_pack_frames = packFrames->GetValue() ? 1 : 0;
    return s;
}

bool editExportSettingsDialog(wxWindow* parent, ExportSettings& settings, ExportVerdict verdict) {
    OutputOptionsDialog dialog(parent, settings, std::move(verdict));
    if (dialog.ShowModal() != wxID_OK) return false;
    // Read while the dialog still exists, because the values live in its controls.
    settings = dialog.exportSettings();
    return true;
}

bool editOutputOptionsDialog(wxWindow* parent, OutputOptions& options) {
    OutputOptionsDialog dialog(parent, options);
    if (dialog.ShowModal() != wxID_OK) return false;
    // Takes the Custom options only; the rest of the dialog's state ends with it.
    options = dialog.options();
    return true;
}
