#pragma once
// Harness for the window tests under Xvfb: the real main window on a
// temporary settings file, a dialog script that answers the dialogs a test
// expects and fails on any other, event pumping, mouse events for the canvas,
// canvas pixel read-back and screenshots.
//
// The gtest main in UiMain.cpp starts wx once for the whole run.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/MenuModel.h"
#include "app/ui/SwatchButton.h"
#include "app/ui/TheFrame.h"
#include "app/ui/TilmoraApp.h"
#include "canvas/ui/DcSurface.h"
#include "canvas/ui/MyWindow.h"
#include "support/ScratchDir.h"

namespace uitest {

// ---- Event pumping ----

// Lets the toolkit deliver what is pending (no main loop runs in the tests).
inline void pump(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

// Pumps until done() holds or the time runs out; returns done().
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    for (int waited = 0; waited < timeoutMs && !done(); waited += 10) {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return done();
}

// ---- Dialogs ----

// Answers modal dialogs in the order the test expects them. A dialog that is
// not expected (or one more than expected) fails the test and is cancelled,
// so no test ever blocks on a real dialog. Expectations left unanswered fail
// the test when the script ends.
class DialogScript : public wxModalDialogHook {
public:
    using Matcher = std::function<bool(wxDialog*)>;
    using Answer = std::function<int(wxDialog*)>;

    DialogScript() { Register(); }
    ~DialogScript() override {
        Unregister();
        for (const Step& step : steps)
            ADD_FAILURE() << "expected dialog never shown: " << step.what;
    }

    DialogScript& expect(const std::string& what, Matcher matches, Answer answer) {
        steps.push_back({what, std::move(matches), std::move(answer)});
        return *this;
    }

    // A message box or message dialog with this text and caption, answered
    // with the button id given (wxID_OK, wxID_CANCEL).
    DialogScript& message(const std::string& text, const std::string& caption,
                          int answer = wxID_OK) {
        return expect(
            "message \"" + text + "\" / " + caption,
            [text, caption](wxDialog* d) {
                auto* box = dynamic_cast<wxMessageDialog*>(d);
                return box && box->GetMessage().utf8_string() == text &&
                       box->GetCaption().utf8_string() == caption;
            },
            [answer](wxDialog*) { return answer; });
    }

    // The "New Graph Properties" dialog; OK with the given size, or Cancel
    // when width is 0. initial, when given, checks the size the dialog opens with.
    DialogScript& newGraphic(int width, int height, std::pair<int, int> initial = {0, 0}) {
        return expect(
            "New Graph Properties",
            [](wxDialog* d) { return d->GetTitle() == "New Graph Properties"; },
            [width, height, initial](wxDialog* d) {
                auto* x = dynamic_cast<wxSpinCtrl*>(d->FindWindow(2102));
                auto* y = dynamic_cast<wxSpinCtrl*>(d->FindWindow(2103));
                if (!x || !y) {
                    ADD_FAILURE() << "size controls 2102/2103 missing";
                    return static_cast<int>(wxID_CANCEL);
                }
                if (initial.first) {
                    EXPECT_EQ(x->GetValue(), initial.first);
                    EXPECT_EQ(y->GetValue(), initial.second);
                }
                if (width == 0) return static_cast<int>(wxID_CANCEL);
                x->SetValue(width);
                y->SetValue(height);
                return static_cast<int>(wxID_OK);
            });
    }

    // A text entry dialog answered with OK and this text, or cancelled.
    DialogScript& text(const std::string& caption, const std::string& answer, bool ok = true) {
        return expect(
            "text entry " + caption,
            [caption](wxDialog* d) {
                return dynamic_cast<wxTextEntryDialog*>(d) &&
                       d->GetTitle().utf8_string() == caption;
            },
            [answer, ok](wxDialog* d) {
                static_cast<wxTextEntryDialog*>(d)->SetValue(wxString::FromUTF8(answer));
                return ok ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
            });
    }

    // The Import dialog, answered as it opens (OK takes its settings).
    DialogScript& importDialog(int answer = wxID_OK) {
        return expect(
            "Import dialog", [](wxDialog* d) { return d->GetTitle() == "Import"; },
            [answer](wxDialog*) { return answer; });
    }

    // A file dialog answered with this path, or cancelled when path is empty.
    DialogScript& file(const std::string& path) {
        return expect(
            "file dialog for " + path, [](wxDialog* d) { return dynamic_cast<wxFileDialog*>(d); },
            [path](wxDialog* d) {
                if (path.empty()) return static_cast<int>(wxID_CANCEL);
                // GTK takes the path only once it has read the folder.
                auto* dialog = static_cast<wxFileDialog*>(d);
                dialog->SetPath(wxString::FromUTF8(path));
                const bool chosen =
                    pumpUntil([&] { return dialog->GetPath().utf8_string() == path; });
                EXPECT_TRUE(chosen) << "the file dialog never took " << path;
                return static_cast<int>(chosen ? wxID_OK : wxID_CANCEL);
            });
    }

    bool done() const { return steps.empty(); }

protected:
    int Enter(wxDialog* dialog) override {
        const std::string title = dialog->GetTitle().utf8_string();
        std::string text;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            text = box->GetMessage().utf8_string();
        if (steps.empty()) {
            ADD_FAILURE() << "unexpected dialog \"" << title << "\": " << text;
            return wxID_CANCEL;
        }
        Step step = std::move(steps.front());
        steps.pop_front();
        if (!step.matches(dialog)) {
            ADD_FAILURE() << "expected " << step.what << ", got dialog \"" << title
                          << "\": " << text;
            return wxID_CANCEL;
        }
        return step.answer(dialog);
    }

private:
    struct Step {
        std::string what;
        Matcher matches;
        Answer answer;
    };
    std::deque<Step> steps;
};

// ---- The main window ----

// A settings file with the given lines ("Key=value;"), each on a line of its
// own; keys are never read from the file's first line.
inline std::string iniText(const std::vector<std::string>& lines) {
    std::string text = "; Tilmora test settings\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The real main window, built as the program builds it: its "program path"
// lies in a fresh temporary folder, which holds Tilmora.ini when settings are
// given, and is the only place settings are read from. Shown, and destroyed at the end of the test unless it closed itself.
class TestFrame {
public:
    explicit TestFrame(const std::vector<std::string>& settingsLines = {},
                       const std::vector<std::string>& files = {}, bool writeSettings = true) {
        if (writeSettings) std::ofstream(folder.path("Tilmora.ini")) << iniText(settingsLines);
        std::vector<std::string> args{folder.path("tilmora")};
        args.insert(args.end(), files.begin(), files.end());
        // Only the folder's file: a Tilmora.ini of the user or of an
        // installed copy must not change what the tests see.
        frame = makeMainWindow(args, {folder.path("Tilmora.ini")});
        frame->Show(true);
        pumpUntil([this] { return frame && frame->IsShownOnScreen(); });
        pump();
    }
    ~TestFrame() {
        if (frame) {
            frame->Destroy();
            pumpUntil([this] { return !frame; });
        }
    }
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    TheFrame* operator->() const { return frame.get(); }
    TheFrame& operator*() const { return *frame; }
    bool alive() const { return frame; }
    const std::string& dir() const { return folder.dir; }

private:
    ScratchDir folder;  // removed after the frame is gone
    wxWeakRef<TheFrame> frame;
};

// Runs a command as a menu pick, accelerator or tool click would.
inline void command(TheFrame& frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
}

// Clicks a colour button (2105-2128).
inline void clickButton(TheFrame& frame, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(frame.colourButton(id));
    frame.ProcessWindowEvent(event);
}

// Records the menu commands that reach the frame and keeps them from running,
// while it exists.
class CommandRecorder {
public:
    explicit CommandRecorder(TheFrame& frame) : frame(frame) {
        frame.Bind(wxEVT_MENU, &CommandRecorder::record, this);
    }
    ~CommandRecorder() { frame.Unbind(wxEVT_MENU, &CommandRecorder::record, this); }
    std::vector<int> ids;

private:
    void record(wxCommandEvent& event) { ids.push_back(event.GetId()); }
    TheFrame& frame;
};

// ---- Menus ----

// The menus, tools and colour buttons take their states from the editor when
// the toolkit asks (at idle time, and as a menu opens): this asks now.
inline void showCommandStates(TheFrame& frame) { frame.UpdateWindowUI(wxUPDATE_UI_RECURSE); }

inline wxMenuItem* menuItem(TheFrame& frame, int id) { return frame.GetMenuBar()->FindItem(id); }
inline bool isChecked(TheFrame& frame, int id) {
    showCommandStates(frame);
    return frame.GetMenuBar()->IsChecked(id);
}

// The graphic entries now at the end of the File menu, as labels.
inline std::vector<std::string> graphicEntries(TheFrame& frame) {
    std::vector<std::string> labels;
    for (int id = 2021; id <= 2032; ++id)
        if (wxMenuItem* item = frame.fileMenu()->FindItem(id))
            labels.push_back(item->GetItemLabel().utf8_string());
    return labels;
}

// ---- Canvas pointer ----

// Sends a mouse event to the canvas at canvas-window pixel (x, y).
inline void mouse(TheFrame& frame, wxEventType type, int x, int y, bool left = false,
                  bool right = false) {
    MyWindow* canvas = frame.canvasWindow();
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.SetId(canvas->GetId());
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = left;
    event.m_rightDown = right;
    canvas->ProcessWindowEvent(event);
}

inline void leftClick(TheFrame& frame, int x, int y) { mouse(frame, wxEVT_LEFT_DOWN, x, y, true); }
inline void rightClick(TheFrame& frame, int x, int y) {
    mouse(frame, wxEVT_RIGHT_DOWN, x, y, false, true);
}

// Left button down at the first point, motion with the button held through
// the others.
inline void leftDrag(TheFrame& frame, const std::vector<wxPoint>& points) {
    if (points.empty()) return;
    leftClick(frame, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        mouse(frame, wxEVT_MOTION, points[i].x, points[i].y, true);
}

// ---- Real input through the X server (wxUIActionSimulator) ----

// Screen position of canvas-window pixel (x, y).
inline wxPoint onCanvas(TheFrame& frame, int x, int y) {
    return frame.canvasWindow()->ClientToScreen(wxPoint(x, y));
}

// Gives the canvas the keyboard for simulated key presses.
inline void focusCanvas(TheFrame& frame, wxUIActionSimulator& sim) {
    frame.Raise();
    // Without a window manager the keyboard goes to the window under the pointer.
    sim.MouseMove(frame.scroller()->GetScreenPosition() + wxPoint(5, 5));
    frame.canvasWindow()->SetFocus();
    pump(10);
}

// A key pressed while the canvas has the keyboard.
inline void canvasKey(TheFrame& frame, int keyCode) {
    MyWindow* canvas = frame.canvasWindow();
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(canvas);
    event.m_keyCode = keyCode;
    canvas->ProcessWindowEvent(event);
}

// ---- Pixels ----

// The visible part of the canvas as the editor draws it, rendered straight
// into a memory bitmap (no screen involved). Pixel (x, y) of the result is
// canvas-window pixel (viewX + x, viewY + y); what the canvas does not cover
// stays magenta (255, 0, 255).
inline wxImage renderVisibleCanvas(TheFrame& frame) {
    const CanvasView view = frame.canvasView();
    wxBitmap bitmap(std::max(view.clientWidth, 1), std::max(view.clientHeight, 1), 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        dc.Clear();
        dc.SetDeviceOrigin(-view.viewX, -view.viewY);
        DcSurface surface(dc);
        frame.editor().paint(surface, view);
    }
    return bitmap.ConvertToImage();
}

// Colour of canvas-window pixel (x, y), which must be visible, as rendered.
inline wxColour canvasPixel(TheFrame& frame, int x, int y) {
    const CanvasView view = frame.canvasView();
    const wxImage image = renderVisibleCanvas(frame);
    const int ix = x - view.viewX, iy = y - view.viewY;
    if (ix < 0 || iy < 0 || ix >= image.GetWidth() || iy >= image.GetHeight()) return wxColour();
    return wxColour(image.GetRed(ix, iy), image.GetGreen(ix, iy), image.GetBlue(ix, iy));
}

// What the canvas window shows on the screen now (client area, window pixels).
inline wxImage grabCanvasScreen(TheFrame& frame) {
    MyWindow* canvas = frame.canvasWindow();
    const wxSize size = canvas->GetClientSize();
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    {
        wxClientDC source(canvas);
        wxMemoryDC dc(bitmap);
        dc.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    return bitmap.ConvertToImage();
}

// Polls the screen until canvas-window pixel (x, y) shows colour (or time runs out).
inline bool screenShows(TheFrame& frame, int x, int y, const wxColour& colour,
                        int timeoutMs = 2000) {
    return pumpUntil(
        [&] {
            const wxImage image = grabCanvasScreen(frame);
            return x < image.GetWidth() && y < image.GetHeight() &&
                   wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) ==
                       colour;
        },
        timeoutMs);
}

// A screenshot of the whole main window (menus, toolbar, canvas, colour rows,
// status bar) taken from the screen, saved as PNG. Returns false on failure.
inline bool saveWindowScreenshot(wxTopLevelWindow& window, const std::string& path) {
    window.Raise();
    pump(10);
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC dc(bitmap);
        dc.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

// Where a test may leave files for people to look at.
inline std::string buildDir() {
#ifdef TILMORA_BUILD_DIR
    return TILMORA_BUILD_DIR;
#else
    return ".";
#endif
}

}  // namespace uitest
