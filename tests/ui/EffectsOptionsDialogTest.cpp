// The real "Set Effects Options" dialog, opened from the main window: its
// controls start from the settings, OK hands the choices to the editor and
// Cancel leaves them.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"

using namespace uitest;

namespace {

bool isEffectsOptions(wxDialog* d) { return d->GetTitle() == "Set Effects Options"; }

// The dialog owns these controls, so the pointers hold only while it exists; use them inside the
// handler.
struct Controls {
    wxRadioBox* affectTo;
    wxCheckBox* shift;
    wxCheckBox* charStep;
};

// Looks the controls up by window id. A pointer is null if the id is absent or belongs to another
// class of control, so callers check all three before using them.
Controls controlsOf(wxDialog* d) {
    return Controls{dynamic_cast<wxRadioBox*>(d->FindWindow(2099)),
                    dynamic_cast<wxCheckBox*>(d->FindWindow(2100)),
                    dynamic_cast<wxCheckBox*>(d->FindWindow(2101))};
}

TEST(EffectsOptionsDialog, OpensOnTheSettingsAndOkHandsOverTheChoices) {
    TestFrame frame({"Eff_pixattr=2;", "Eff_arr_shift=1;", "Eff_arr_char=0;"});
    Editor& editor = frame->editor();
    ASSERT_EQ(editor.state().settings.effects.Eff_pixattr, 2);
    // Eff_pixattr 2 selects attributes alone, so the derived pixel flag is 0.
    ASSERT_EQ(editor.state().settings.effects.pixelsAffected(), 0);

    // ALT-E pressed for real, as the user would.
    frame->Raise();
    wxUIActionSimulator sim;
    // Without a window manager the keyboard goes to the window under the pointer.
    sim.MouseMove(frame->scroller()->GetScreenPosition() + wxPoint(40, 40));
    frame->canvasWindow()->SetFocus();
    pump(10);

    DialogScript dialogs;
    // Registered before the key press, so that the handler is in place when the dialog opens. It
    // captures by reference, so frame has to outlive it.
    dialogs.expect("Set Effects Options", isEffectsOptions, [&](wxDialog* d) {
        const Controls c = controlsOf(d);
        // An ASSERT macro does a plain return, which a lambda returning int cannot compile. The
        // failure is recorded by hand instead, and the Cancel id is returned before a null pointer
        // is used.
        if (!c.affectTo || !c.shift || !c.charStep) {
            ADD_FAILURE() << "controls 2099-2101 missing";
            return static_cast<int>(wxID_CANCEL);
        }
        EXPECT_EQ(d->GetParent(), &*frame);
        EXPECT_EQ(c.affectTo->GetLabel(), "Effects affect to:");
        EXPECT_EQ(c.affectTo->GetCount(), 3u);
        EXPECT_EQ(c.affectTo->GetString(0), "Pixels and Attributes");
        EXPECT_EQ(c.affectTo->GetString(1), "Pixels");
        EXPECT_EQ(c.affectTo->GetString(2), "Attributes");
        EXPECT_EQ(c.affectTo->GetColumnCount(), 1u);
        EXPECT_EQ(c.shift->GetLabel(), "Shift (instead rotation) ");
        EXPECT_EQ(c.charStep->GetLabel(), "Character rotation/shift");
        // Start from the settings.
        EXPECT_EQ(c.affectTo->GetSelection(), 2);
        EXPECT_TRUE(c.shift->GetValue());
        EXPECT_FALSE(c.charStep->GetValue());
        // OK is the default button, beside Cancel.
        wxWindow* ok = d->FindWindow(wxID_OK);
        EXPECT_TRUE(ok && d->FindWindow(wxID_CANCEL));
        EXPECT_EQ(d->GetDefaultItem(), ok);
        // One column of items, each centred with a 5-pixel border.
        wxSizer* top = d->GetSizer();
        EXPECT_TRUE(top);
        if (top) {
            EXPECT_EQ(top->GetItemCount(), 5u);
            for (wxSizerItem* item : top->GetChildren()) {
                EXPECT_EQ(item->GetProportion(), 0);
                EXPECT_EQ(item->GetBorder(), 5);
                // wxALL and wxALIGN_CENTER each combine several bits. Comparing with the whole
                // mask requires every one of them, where a nonzero test would pass with a border
                // on one side only.
                EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
                EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER, wxALIGN_CENTER);
            }
        }
        // All frames: off, as every session starts.
        auto* allFrames = dynamic_cast<wxCheckBox*>(d->FindWindow(2104));
        EXPECT_TRUE(allFrames);
        // EXPECT_TRUE carries on after a failure, so the null check has to be repeated here.
        if (allFrames) {
            EXPECT_EQ(allFrames->GetLabel(), "All frames");
            EXPECT_FALSE(allFrames->GetValue());
            allFrames->SetValue(true);
        }
        // Each choice differs from its starting value (2 to 1, on to off, off to on), so a control
        // that OK failed to hand over shows up below.
        c.affectTo->SetSelection(1);
        c.shift->SetValue(false);
        c.charStep->SetValue(true);
        return static_cast<int>(wxID_OK);
    });
    sim.Char('e', wxMOD_ALT);
    // The simulated key reaches the window as an event, so the event loop has to run before the
    // dialog can open.
    EXPECT_TRUE(pumpUntil([&] { return dialogs.done(); }));
    pump(3);

    EXPECT_EQ(editor.state().settings.effects.Eff_pixattr, 1);
    EXPECT_FALSE(editor.state().settings.effects.Eff_arr_shift);
    EXPECT_TRUE(editor.state().settings.effects.Eff_arr_char);
    EXPECT_TRUE(editor.state().settings.effects.allFrames);
    // Eff_pixattr 1 is pixels alone, the reverse of the start: the pixel flag goes from 0 to 1 and
    // the attribute flag is 0.
    EXPECT_EQ(editor.state().settings.effects.pixelsAffected(), 1);
    EXPECT_EQ(editor.state().settings.effects.attributesAffected(), 0);
}

TEST(EffectsOptionsDialog, CancelAfterChangingEverythingKeepsTheSettings) {
    // The starting values are the opposite of the first test's, so between them the two tests see
    // both checkboxes open on and off.
    TestFrame frame({"Eff_pixattr=1;", "Eff_arr_shift=0;", "Eff_arr_char=1;"});
    Editor& editor = frame->editor();
    {
        DialogScript dialogs;
        dialogs.expect("Set Effects Options", isEffectsOptions, [](wxDialog* d) {
            const Controls c = controlsOf(d);
            if (!c.affectTo || !c.shift || !c.charStep) {
                ADD_FAILURE() << "controls 2099-2101 missing";
                return static_cast<int>(wxID_CANCEL);
            }
            EXPECT_EQ(c.affectTo->GetSelection(), 1);
            EXPECT_FALSE(c.shift->GetValue());
            EXPECT_TRUE(c.charStep->GetValue());
            // Moves every control off its setting; otherwise a Cancel that stored the choices
            // would go unnoticed.
            c.affectTo->SetSelection(2);
            c.shift->SetValue(true);
            c.charStep->SetValue(false);
            return static_cast<int>(wxID_CANCEL);
        });
        // Sends the menu command directly, so this test needs no pointer or focus set up, unlike
        // the key press above.
        command(*frame, cmd::EffectsOptions);
    }
    EXPECT_EQ(editor.state().settings.effects.Eff_pixattr, 1);
    EXPECT_FALSE(editor.state().settings.effects.Eff_arr_shift);
    EXPECT_TRUE(editor.state().settings.effects.Eff_arr_char);
    // Had the cancelled choice 2 got through, this would be 0, as at the start of the first test.
    EXPECT_EQ(editor.state().settings.effects.pixelsAffected(), 1);
    EXPECT_EQ(editor.state().settings.effects.attributesAffected(), 0);
}

}  // namespace
