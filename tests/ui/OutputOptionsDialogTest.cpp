// The real "Set Output Options" dialog, opened from the main window: its
// controls start from the settings, Move up / Move Down reorder the sort
// keys, OK hands every choice to the editor and Cancel forgets them.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "export/ui/OutputOptionsDialog.h"

using namespace uitest;

namespace {

// DialogScript uses this predicate to recognise the dialog. It goes by the title alone, so a
// changed title makes every script in these tests miss it.
bool isOutputOptions(wxDialog* d) { return d->GetTitle() == "Set Output Options"; }

// Collects the labels in the order shown, so one comparison checks the whole order and a failure
// prints all of it. An empty list gives an empty vector.
std::vector<std::string> listLabels(wxListBox* list) {
    std::vector<std::string> labels;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        labels.push_back(list->GetString(i).utf8_string());
    return labels;
}

// A click on a dialog button as the toolkit delivers it.
void press(wxDialog* d, int id) {
    // A missing id and a control that is not a button both end as null here, so both are reported
    // as the same failure.
    auto* button = dynamic_cast<wxButton*>(d->FindWindow(id));
    if (!button) {
        ADD_FAILURE() << "button " << id << " missing";
        return;
    }
    // The event is processed before this call returns, so callers can read the list straight after
    // a press. As a command event it also travels from the button up to its parents, and a handler
    // bound on the dialog gets it too.
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// Every item at every depth sits with proportion 0 and a 5-pixel border all
// round; centred, but for the check boxes, which line up on the left.
void expectCentredItems(wxSizer* sizer) {
    // Goes down into nested sizers by recursion, so a failure may come from a row deep inside the
    // layout and not from the top sizer.
    for (wxSizerItem* item : sizer->GetChildren()) {
        EXPECT_EQ(item->GetProportion(), 0);
        EXPECT_EQ(item->GetBorder(), 5);
        // wxALL is one bit for each of the four sides. Comparing with the full mask fails when a
        // single side is missing, where a plain truth test would pass.
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        const bool checkBox = item->IsWindow() && dynamic_cast<wxCheckBox*>(item->GetWindow());
        // wxALIGN_CENTER joins the horizontal and the vertical bit. A check box must have neither,
        // anything else must have both, nested sizers and spacers included.
        EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER, checkBox ? 0 : wxALIGN_CENTER);
        if (item->IsSizer()) expectCentredItems(item->GetSizer());
    }
}

// Null when the id is missing or belongs to another kind of control.
wxCheckBox* checkBox(wxDialog* d, int id) { return dynamic_cast<wxCheckBox*>(d->FindWindow(id)); }

TEST(OutputOptionsDialog, OpensOnTheSettingsAndMovesTheFrameKeyToTheTop) {
    // Each of these lines shows up in a control below: Interleave=4 as "Frames", SaveAttrOption=1
    // as the second data choice, and the other three as ticks in boxes 2088, 2094 and 2098.
    TestFrame frame(
        {"Interleave=4;", "SaveAttrOption=1;", "MaskFirst=1;", "AttrMaskPaper=1;", "NoLabel=1;"});
    Editor& editor = frame->editor();
    // Stops here if the settings lines did not reach the editor, since the checks on the controls
    // would then fail for the wrong reason.
    ASSERT_EQ(editor.state().settings.output.custom.Interleave, 4);

    DialogScript dialogs;
    // The script must stand before the command runs, because this function is called while the
    // dialog is open. The id it returns is the answer the dialog gives.
    dialogs.expect("Set Output Options", isOutputOptions, [&](wxDialog* d) {
        auto* list = dynamic_cast<wxListBox*>(d->FindWindow(2085));
        auto* data = dynamic_cast<wxRadioBox*>(d->FindWindow(2084));
        auto* interleave = dynamic_cast<wxRadioBox*>(d->FindWindow(2090));
        // Cancel ends the dialog without using the null pointers and without handing on any
        // change.
        if (!list || !data || !interleave) {
            ADD_FAILURE() << "controls 2084, 2085 or 2090 missing";
            return static_cast<int>(wxID_CANCEL);
        }
        EXPECT_EQ(d->GetParent(), &*frame);
        if (wxSizer* top = d->GetSizer()) {
            // The layout choice, its note, the options, the packing, the live
            // line, the buttons.
            EXPECT_EQ(top->GetItemCount(), 11u);
            expectCentredItems(top);
        } else {
            ADD_FAILURE() << "the dialog has no sizer";
        }
        EXPECT_EQ(listLabels(list), (std::vector<std::string>{"X char", "Char line", "Y char",
                                                              "Mask", "Frame number"}));
        // The two presses made before any selection, further down, depend on this.
        EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
        // All five keys show whole: as wide as "Frame number", five rows high.
        EXPECT_GT(list->GetSize().x, list->GetTextExtent("Frame number").x);
        EXPECT_GE(list->GetSize().y, 5 * list->GetCharHeight());
        // The check boxes of each group share their left edge.
        for (int id : {2092, 2093, 2094}) {
            // The first box of the group, 2088, is the reference, so the check holds at any font
            // or theme that shifts the whole group.
            EXPECT_EQ(checkBox(d, id)->GetPosition().x, checkBox(d, 2088)->GetPosition().x) << id;
        }
        for (int id : {2091, 2089}) {
            EXPECT_EQ(checkBox(d, id)->GetPosition().x, checkBox(d, 2097)->GetPosition().x) << id;
        }
        EXPECT_EQ(data->GetLabel(), "Data Outputted");
        EXPECT_EQ(data->GetSelection(), 1);
        EXPECT_EQ(interleave->GetLabel(), "Interleave");
        EXPECT_EQ(interleave->GetString(interleave->GetSelection()), "Frames");

        const std::pair<int, const char*> boxes[] = {{2088, "Mask Before Graph"},
                                                     {2092, "Attribute Mask"},
                                                     {2093, "   Ink"},
                                                     {2094, "   Paper"},
                                                     {2095, "   Bright"},
                                                     {2096, "   Flash"},
                                                     {2089, "Append Data"},
                                                     {2091, "Horizontal Zig Zag"},
                                                     {2097, "Add z88dk extra info"},
                                                     {2098, "No ASM Label"}};
        for (const auto& [id, label] : boxes) {
            wxCheckBox* box = checkBox(d, id);
            if (!box) {
                ADD_FAILURE() << "check box " << id << " missing";
                continue;
            }
            EXPECT_EQ(box->GetLabel(), label);
            // The ticked boxes are those of MaskFirst, AttrMaskPaper and NoLabel. The other seven
            // must start clear.
            const bool on = id == 2088 || id == 2094 || id == 2098;
            EXPECT_EQ(box->GetValue(), on) << label;
        }
        EXPECT_EQ(dynamic_cast<wxButton*>(d->FindWindow(2086))->GetLabel(), "Move up");
        EXPECT_EQ(dynamic_cast<wxButton*>(d->FindWindow(2087))->GetLabel(), "Move Down");

        // Nothing selected: the moves do nothing.
        press(d, 2086);
        press(d, 2087);
        EXPECT_EQ(list->GetString(0), "X char");

        // "Frame number" starts at index 4 and needs four presses: 4, 3, 2, 1, 0. They move the
        // same key only because the selection follows it.
        list->SetSelection(4);
        for (int i = 0; i < 4; ++i) press(d, 2086);
        EXPECT_EQ(list->GetSelection(), 0);
        // A fifth press must neither wrap round to the bottom nor disturb the other keys, which is
        // why the whole order is compared.
        press(d, 2086);  // already at the top
        EXPECT_EQ(listLabels(list), (std::vector<std::string>{"Frame number", "X char", "Char line",
                                                              "Y char", "Mask"}));
        // Down and up again: the order comes back.
        list->SetSelection(3);
        // Index 3 is now "Y char", which changes places with "Mask" at 4. The second press has no
        // effect, and the press on Move up then works from 4, so "Y char" returns to 3.
        press(d, 2087);
        EXPECT_EQ(list->GetString(4), "Y char");
        press(d, 2087);  // already at the bottom
        EXPECT_EQ(list->GetSelection(), 4);
        press(d, 2086);
        EXPECT_EQ(list->GetString(3), "Y char");

        // The radio box counts from 0 and the setting from 1: index 4 must come back as Interleave
        // 5. Setting a control from code sends no event, so these three values have to arrive
        // without one.
        interleave->SetSelection(4);  // "Sprite"
        checkBox(d, 2091)->SetValue(true);
        checkBox(d, 2098)->SetValue(false);
        return static_cast<int>(wxID_OK);
    });
    command(*frame, cmd::OutputOptions);
    // The checks inside the script run only if the dialog opens. Without this line a command that
    // opened nothing could go unnoticed.
    EXPECT_TRUE(dialogs.done());

    // Priorities lists the keys from top to bottom, each by its place in the starting order.
    // "Frame number" was 4 and now leads, so the result is 4, 0, 1, 2, 3.
    EXPECT_EQ(editor.state().settings.output.custom.Priorities,
              (std::array<int, 5>{4, 0, 1, 2, 3}));
    EXPECT_EQ(editor.state().settings.output.custom.Interleave, 5);
    // This setting was not touched in the dialog and must survive OK unchanged, as must MaskFirst
    // and AttrMaskPaper below.
    EXPECT_EQ(editor.state().settings.output.custom.SaveAttrOption, 1);
    EXPECT_EQ(editor.state().settings.output.custom.ZigZag, 1);
    EXPECT_EQ(editor.state().settings.output.custom.NoLabel, 0);
    EXPECT_EQ(editor.state().settings.output.custom.MaskFirst, 1);
    EXPECT_EQ(editor.state().settings.output.custom.AttrMaskPaper, 1);
}

TEST(OutputOptionsDialog, CancelForgetsTheMoves) {
    TestFrame frame({"Interleave=4;"});
    Editor& editor = frame->editor();
    // The first round makes changes and cancels. The second finds out whether any of them stayed,
    // and each round has a script of its own.
    for (int round = 0; round < 2; ++round) {
        DialogScript dialogs;
        dialogs.expect("Set Output Options", isOutputOptions, [&](wxDialog* d) {
            auto* list = dynamic_cast<wxListBox*>(d->FindWindow(2085));
            if (!list) {
                ADD_FAILURE() << "list 2085 missing";
                return static_cast<int>(wxID_CANCEL);
            }
            // Reopened after Cancel, the old order shows.
            EXPECT_EQ(list->GetString(0), "X char");
            list->SetSelection(0);
            // Two moves take "X char" from 0 to 2, so the next opening would show a different
            // first key if Cancel had kept the order.
            press(d, 2087);
            press(d, 2087);
            EXPECT_EQ(list->GetString(2), "X char");
            // Ticked so that Cancel is tested on a check box as well as on the list. Append must
            // still be 0 at the end.
            checkBox(d, 2089)->SetValue(true);
            return static_cast<int>(wxID_CANCEL);
        });
        command(*frame, cmd::OutputOptions);
    }
    EXPECT_EQ(editor.state().settings.output.custom.Priorities,
              (std::array<int, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(editor.state().settings.output.custom.Append, 0);

    // OK without changes keeps Interleave 4 ("Frames").
    DialogScript dialogs;
    // Takes the setting through the radio box and back untouched, which would show a shift by one
    // in either direction.
    dialogs.expect("Set Output Options", isOutputOptions,
                   [](wxDialog*) { return static_cast<int>(wxID_OK); });
    command(*frame, cmd::OutputOptions);
    EXPECT_EQ(editor.state().settings.output.custom.Interleave, 4);
}

}  // namespace

namespace {

// The live line says whether the graphic on show fits the layout chosen and
// how many bytes it gives, or why not; a preset says the greyed options do
// not count and shows its arrays const.
TEST(OutputOptionsDialog, SaysLiveWhetherTheGraphicFits) {
    TestFrame frame;
    {
        // The inner block ends this script before the one for the options dialog is set up.
        DialogScript dialogs;
        dialogs.newGraphic(16, 16);
        command(*frame, cmd::New);
    }
    std::vector<std::string> verdicts, notes;
    std::vector<bool> consts;
    DialogScript dialogs;
    dialogs.expect("Set Output Options", isOutputOptions, [&](wxDialog* d) {
        // The texts and the const tick are read through methods of this class, which a plain
        // wxDialog does not have.
        auto* dialog = dynamic_cast<OutputOptionsDialog*>(d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        const auto record = [&] {
            verdicts.push_back(dialog->verdictText().utf8_string());
            notes.push_back(dialog->presetNoteText().utf8_string());
            consts.push_back(dialog->constShownTicked());
        };
        record();
        wxChoice* preset = nullptr;
        // Takes the first wxChoice among the direct children. The dialog has a Packing choice too,
        // so the preset choice must stay ahead of it in child order.
        for (wxWindow* child : d->GetChildren())
            if (auto* choice = dynamic_cast<wxChoice*>(child); choice && !preset) preset = choice;
        if (!preset) return static_cast<int>(wxID_CANCEL);
        // The space after the name keeps longer preset names that begin the same way from
        // matching. The rest of the label is left open.
        for (unsigned i = 0; i < preset->GetCount(); ++i)
            if (preset->GetString(i).StartsWith("sp1-masked ")) preset->SetSelection(int(i));
        // SetSelection sends no event, so the choice is announced by hand. Otherwise the second
        // record would show the same state as the first.
        wxCommandEvent chosen(wxEVT_CHOICE, preset->GetId());
        chosen.SetEventObject(preset);
        preset->ProcessWindowEvent(chosen);
        record();
        return static_cast<int>(wxID_CANCEL);
    });
    command(*frame, cmd::OutputOptions);
    // Entry 0 is the state on opening, entry 1 the state after the preset. An early return from
    // the script leaves fewer than two, and the indexing below must not go ahead then.
    ASSERT_EQ(verdicts.size(), 2u);
    // 16 x 16 pixels at one bit each make 32 bytes, and one attribute byte for each of the 2 x 2
    // cells adds 4.
    EXPECT_EQ(verdicts[0], "Fits: 36 bytes");
    EXPECT_EQ(notes[0], "");
    EXPECT_FALSE(consts[0]);
    EXPECT_EQ(verdicts[1],
              "Refused: sp1-masked needs a mask; the graphic is 16 x 16 pixels (2 x 2 cells) "
              "without a mask.");
    EXPECT_NE(notes[1].find("do not count"), std::string::npos);
    EXPECT_TRUE(consts[1]);
}

}  // namespace
