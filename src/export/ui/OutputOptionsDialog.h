#pragma once
// "Set Output Options": what a data export contains and in which byte order.
#include <array>
#include <functional>
#include <string>

#include <wx/dialog.h>

#include "export/ExportSettings.h"
#include "export/OutputOptions.h"

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxListBox;
class wxRadioBox;
class wxStaticText;

// What the live line says of the settings chosen (the graphic on show fits
// them, and how many bytes, or why not).
using ExportVerdict = std::function<std::string(const ExportSettings&)>;

class OutputOptionsDialog : public wxDialog {
public:
    // Shows options; the parent is the main window.
    OutputOptionsDialog(wxWindow* parent, const OutputOptions& options);
    // Shows the engine preset choice above the Custom options.
    OutputOptionsDialog(wxWindow* parent, const ExportSettings& settings,
                        ExportVerdict verdict = nullptr);

    // The live line's text and the preset note's, and the const box, for tests.
    wxString verdictText() const;
    wxString presetNoteText() const;
    bool constShownTicked() const;

    // The choices shown now, the sort order included; the options the dialog
    // does not show (the assembler dialect, the default export type) as given.
    OutputOptions options() const;
    // The preset, the const choice, the copies and the packing with options().
    ExportSettings exportSettings() const;

private:
    // Move up (2086) and Move Down (2087): swap the selected entry with its
    // neighbour in the list and in the working copy of the sort order.
    void onMoveUp(wxCommandEvent& event);
    void onMoveDown(wxCommandEvent& event);
    void swapEntries(int upper);
    // The Custom options only count with Custom: greyed out for a preset,
    // which says so, and whose arrays are always const.
    void enableCustomOptions();
    // The live line, after any change.
    void showVerdict();

    ExportVerdict verdict;
    wxStaticText* verdictLine = nullptr;
    wxStaticText* presetNote = nullptr;
    bool customConst = false;  // Custom's const choice, kept while a preset shows it ticked

    ExportSettings initialSettings;
    wxChoice* preset;
    wxChoice* shifts;
    wxCheckBox* constArrays;
    wxChoice* packing;        // None, ZX0, ZX0 backwards (Export_pack)
    wxCheckBox* packFrames;   // "Each frame apart" (Export_pack_frames)

    OutputOptions initial;          // what the dialog does not show comes back unchanged
    std::array<int, 5> priorities;  // working copy, given back only on OK
    wxRadioBox* dataOutputted;
    wxRadioBox* interleave;
    wxListBox* sortList;
    wxCheckBox* maskFirst;
    wxCheckBox* attrMask;
    wxCheckBox* attrMaskInk;
    wxCheckBox* attrMaskPaper;
    wxCheckBox* attrMaskBright;
    wxCheckBox* attrMaskFlash;
    wxCheckBox* append;
    wxCheckBox* zigzag;
    wxCheckBox* z88dk;
    wxCheckBox* noLabel;
};

// Shows the dialog modally; on OK copies the choices into options and
// returns true; on Cancel leaves options as they were.
bool editOutputOptionsDialog(wxWindow* parent, OutputOptions& options);
bool editExportSettingsDialog(wxWindow* parent, ExportSettings& settings,
                              ExportVerdict verdict = nullptr);
