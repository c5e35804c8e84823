// The real main window under Xvfb: menus, accelerators, toolbar, colour
// buttons, zoom wiring, dialogs, canvas pixels and a screenshot.
#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/infobar.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <set>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "app/Settings.h"
#include "app/Texts.h"
#include "app/ui/Art.h"
#include "app/ui/DnDFile.h"
#include "app/ui/SwatchButton.h"

using namespace uitest;

namespace {

// Every item of every menu, the submenu included, matches the menu model.
void expectMenuMatches(wxMenu* menu, const MenuDef& def) {
    ASSERT_EQ(menu->GetMenuItemCount(), def.items.size()) << def.title;
    for (size_t i = 0; i < def.items.size(); ++i) {
        const MenuItemDef& want = def.items[i];
        wxMenuItem* item = menu->FindItemByPosition(i);
        SCOPED_TRACE(std::string(def.title) + " item " + std::to_string(i) + " " + want.label);
        if (want.kind == ItemKind::Separator) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(item->GetId(), want.id);
        // GTK cannot bind a bare arrow key to a menu item and drops it from the
        // label; the frame's accelerator table serves those keys.
        std::string shown = want.label;
        if (shown.find("\tLEFT") != std::string::npos || shown.find("\tRIGHT") != std::string::npos)
            shown.erase(shown.find('\t'));
        EXPECT_EQ(item->GetItemLabel().utf8_string(), shown);
        EXPECT_EQ(item->GetHelp().utf8_string(), want.help);
        EXPECT_EQ(item->IsCheckable(), want.kind == ItemKind::Check);
        EXPECT_EQ(item->IsSubMenu(), want.kind == ItemKind::Submenu);
        // The Recent files submenu holds what the list holds.
        if (want.kind == ItemKind::Submenu && want.id != cmd::RecentMenu)
            expectMenuMatches(item->GetSubMenu(), assemblerMenu());
    }
}

std::set<int> checkedItems(TheFrame& frame) {
    showCommandStates(frame);
    std::set<int> ids;
    const auto scan = [&](int first, int last) {
        for (int id = first; id <= last; ++id)
            if (wxMenuItem* item = menuItem(frame, id);
                item && item->IsCheckable() && item->IsChecked())
                ids.insert(id);
    };
    scan(2001, 2079);
    scan(cmd::AsmFirst, cmd::AsmLast);
    return ids;
}

std::set<int> disabledColourButtons(TheFrame& frame) {
    showCommandStates(frame);
    std::set<int> ids;
    for (int id = cmd::InkFirst; id <= cmd::ColourLast; ++id)
        if (!frame.colourButton(id)->IsEnabled()) ids.insert(id);
    return ids;
}

bool sameImage(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return false;
    return true;
}

}  // namespace

TEST(MainWindow, MenusAreBuiltFromTheMenuModel) {
    TestFrame frame;
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), menuBar().size());
    for (size_t m = 0; m < menuBar().size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m).utf8_string(), menuBar()[m].title);
        expectMenuMatches(bar->GetMenu(m), menuBar()[m]);
    }
    // The File menu ends with the separator under which graphics are listed.
    EXPECT_TRUE(frame->fileMenu()
                    ->FindItemByPosition(frame->fileMenu()->GetMenuItemCount() - 1)
                    ->IsSeparator());
    EXPECT_TRUE(graphicEntries(*frame).empty());
}

// The accelerator text of every label is understood by the toolkit (bare
// letters, F2, LEFT and RIGHT, CTRL- and Ctrl-, ALT-), and the frame's table
// turns each key into its command.
TEST(MainWindow, EveryAcceleratorIsBound) {
    struct Accel {
        int id, flags, key;
    };
    const Accel table[] = {
        {2001, wxACCEL_NORMAL, 'A'},       {2002, wxACCEL_NORMAL, 'L'},
        {2003, wxACCEL_NORMAL, 'I'},       {2009, wxACCEL_NORMAL, 'S'},
        {2008, wxACCEL_CTRL, 'S'},         {2004, wxACCEL_NORMAL, 'D'},
        {2005, wxACCEL_NORMAL, 'E'},       {2006, wxACCEL_CTRL, 'W'},
        {2007, wxACCEL_NORMAL, WXK_F2},    {2010, wxACCEL_ALT, 'O'},
        {2020, wxACCEL_CTRL, 'Q'},         {2033, wxACCEL_CTRL, 'Z'},
        {2034, wxACCEL_CTRL, 'X'},         {2035, wxACCEL_CTRL, 'C'},
        {2036, wxACCEL_CTRL, 'V'},         {2037, wxACCEL_NORMAL, 'F'},
        {2038, wxACCEL_NORMAL, 'T'},       {2048, wxACCEL_ALT, 'E'},
        {2039, wxACCEL_NORMAL, 'R'},       {2040, wxACCEL_NORMAL, 'X'},
        {2041, wxACCEL_NORMAL, 'Y'},       {2046, wxACCEL_NORMAL, 'B'},
        {2047, wxACCEL_NORMAL, 'V'},       {2049, wxACCEL_CTRL, 'M'},
        {2050, wxACCEL_NORMAL, 'M'},       {2052, wxACCEL_NORMAL, 'N'},
        {2053, wxACCEL_NORMAL, 'P'},       {2056, wxACCEL_NORMAL, WXK_LEFT},
        {2057, wxACCEL_NORMAL, WXK_RIGHT}, {2059, wxACCEL_NORMAL, 'G'},
        {2060, wxACCEL_CTRL, 'G'},         {2077, wxACCEL_CTRL, 'A'},
        {2140, wxACCEL_CTRL, 'T'},         {2141, wxACCEL_CTRL, 'P'},
    };
    TestFrame frame;
    const wxAcceleratorTable* keys = frame->GetAcceleratorTable();
    std::set<int> withAccel;
    for (const Accel& want : table) {
        withAccel.insert(want.id);
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = want.key;
        press.m_controlDown = (want.flags & wxACCEL_CTRL) != 0;
        press.m_altDown = (want.flags & wxACCEL_ALT) != 0;
        EXPECT_EQ(keys->GetCommand(press), want.id) << "key " << want.key;

        wxMenuItem* item = menuItem(*frame, want.id);
        ASSERT_TRUE(item) << want.id;
        if (want.key == WXK_LEFT || want.key == WXK_RIGHT) continue;  // not shown by GTK
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        ASSERT_TRUE(accel) << item->GetItemLabel();
        EXPECT_EQ(accel->GetFlags(), want.flags) << item->GetItemLabel();
        EXPECT_EQ(accel->GetKeyCode(), want.key) << item->GetItemLabel();
    }
    // No other item carries one.
    std::vector<int> others;
    for (int id = 2001; id <= 2079; ++id) others.push_back(id);
    for (int id = 2140; id <= 2143; ++id) others.push_back(id);
    for (int id : others) {
        wxMenuItem* item = menuItem(*frame, id);
        if (!item || withAccel.count(id)) continue;
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        EXPECT_FALSE(accel) << item->GetItemLabel();
    }
}

// Real key presses through the X server reach the commands: one key of every
// form of accelerator text.
TEST(MainWindow, AcceleratorKeysRunTheirCommands) {
    TestFrame frame;
    frame->Raise();
    wxUIActionSimulator sim;
    // Without a window manager the keyboard goes to the window under the pointer.
    sim.MouseMove(frame->scroller()->GetScreenPosition() + wxPoint(40, 40));
    frame->canvasWindow()->SetFocus();
    pump(10);

    struct Press {
        int key, modifiers, id;
        const char* name;
    };
    const Press presses[] = {
        {'a', wxMOD_NONE, 2001, "A"},           {'s', wxMOD_NONE, 2009, "S"},
        {'s', wxMOD_CONTROL, 2008, "CTRL-S"},   {'z', wxMOD_CONTROL, 2033, "Ctrl-Z"},
        {WXK_F2, wxMOD_NONE, 2007, "F2"},       {WXK_LEFT, wxMOD_NONE, 2056, "LEFT"},
        {WXK_RIGHT, wxMOD_NONE, 2057, "RIGHT"}, {'o', wxMOD_ALT, 2010, "ALT-O"},
        {'e', wxMOD_ALT, 2048, "ALT-E"},        {'g', wxMOD_CONTROL, 2060, "CTRL-G"},
        {'4', wxMOD_NONE, 2160, "4"},           {'8', wxMOD_NONE, 2164, "8"},
        {WXK_F1, wxMOD_NONE, 2200, "F1"},       {'y', wxMOD_CONTROL, 2034, "Ctrl-Y"},
        {'z', wxMOD_CONTROL | wxMOD_SHIFT, 2034, "Ctrl-Shift-Z"},
    };
    for (const Press& press : presses) {
        CommandRecorder recorder(*frame);  // records and keeps the command from running
        sim.Char(press.key, press.modifiers);
        pumpUntil([&] { return !recorder.ids.empty(); }, 1000);
        pump(2);
        EXPECT_EQ(recorder.ids, std::vector<int>{press.id}) << press.name;
    }
}

// The Help menu's commands reach the editor and show their windows.
TEST(MainWindow, HelpShowsTheKeysAndTheManualPages) {
    TestFrame frame;
    {
        DialogScript dialogs;
        dialogs.expect(
            "the keys",
            [](wxDialog* d) { return d->GetTitle() == "Keys and mouse"; },
            [](wxDialog*) { return static_cast<int>(wxID_OK); });
        command(*frame, cmd::KeysAndMouse);
    }
    {
        DialogScript dialogs;
        dialogs.message(text::kManualPages, "Manual pages");
        command(*frame, cmd::ManualPages);
    }
}

TEST(MainWindow, StartsEmptyWithTitleStatusAndLimits) {
    TestFrame frame;
    EXPECT_EQ(frame->GetTitle(), "Tilmora v1.20");
    ASSERT_TRUE(frame->GetStatusBar());
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 3);  // legend, read-out, byte map
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Tilmora");
    EXPECT_EQ(frame->scroller()->GetId(), 2080);
    EXPECT_EQ(frame->canvasWindow()->GetParent(), frame->scroller());
    EXPECT_EQ(frame->canvasWindow()->GetSize(), wxSize(1, 1));
    // At least the smallest canvas area's window; more when the contents need it.
    EXPECT_GE(frame->GetMinSize().x, 470);
    EXPECT_GE(frame->GetMinSize().y, 260);
    EXPECT_EQ(frame->GetMaxSize(), wxSize(1280, 1024));
    EXPECT_TRUE(frame->GetIcon().IsOk());
    EXPECT_EQ(frame->GetIcon().GetWidth(), 32);
}

TEST(MainWindow, MissingSettingsFileIsReported) {
    TestFrame frame({}, {}, /*writeSettings=*/false);
    const std::string report =
        "No Tilmora.ini (looked for " + frame.dir() + "/Tilmora.ini). Using defaults";
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), report);
    // The whole text above the canvas, until closed.
    ASSERT_TRUE(frame->noticeBar());
    EXPECT_TRUE(frame->noticeBar()->IsShown());
}

// A key given twice: reported with its line, whole in the notice bar; the
// status bar keeps it while the pointer crosses the canvas, until the bar
// is closed.
TEST(MainWindow, ASettingsReportStaysUntilItsBarIsClosed) {
    TestFrame frame({"Export_preset=sp1;", "Zoom=2;", "Zoom=3;"});
    const std::string report =
        frame.dir() + "/Tilmora.ini, line 4: Zoom given again; the last one holds";
    EXPECT_EQ(frame->editor().state().settings.view.Zoom, 3);
    wxInfoBar* bar = frame->noticeBar();
    ASSERT_TRUE(bar && bar->IsShown());
    {
        DialogScript dialogs;
        dialogs.newGraphic(32, 32);
        command(*frame, cmd::New);
    }
    pump();
    for (int x : {2, 8, 20}) mouse(*frame, wxEVT_MOTION, x, 5);
    pump();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).utf8_string(), report);
    wxCommandEvent close(wxEVT_BUTTON, wxID_CLOSE);
    close.SetEventObject(bar);
    bar->ProcessWindowEvent(close);
    pump();
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).utf8_string(), report);
}

TEST(MainWindow, ASettingsLineNotUnderstoodIsReportedWithItsNumber) {
    // Line 1 is the test file's comment; Zoom=3; still counts.
    TestFrame frame({"Zoom=3;", "Zom=5;", "Ink=9;"});
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              frame.dir() + "/Tilmora.ini, line 3: unknown key Zom (ignored)");
    EXPECT_EQ(frame->editor().state().settings.view.Zoom, 3);
}

TEST(MainWindow, InitialCheckMarksFollowTheSettings) {
    struct Case {
        std::vector<std::string> lines;
        std::set<int> checked;
    };
    const Case cases[] = {
        {{}, {cmd::AsmFirst, 2059, 2060, 2066}},  // defaults: Generic, both grids, x8
        {{"AsmType=7;", "Zoom=0;", "AutoZoom=1;", "Pixel_grid=0;", "Character_grid=1;"},
         {cmd::AsmFirst + 7, 2060, 2061, 2076}},
        {{"AsmType=3;", "Zoom=12;", "Pixel_grid=1;", "Character_grid=0;"},
         {cmd::AsmFirst + 3, 2059, 2073}},
    };
    for (const Case& c : cases) {
        TestFrame frame(c.lines);
        EXPECT_EQ(checkedItems(*frame), c.checked) << ::testing::PrintToString(c.lines);
    }
}

TEST(MainWindow, ToolbarFollowsTheToolTable) {
    TestFrame frame;
    wxToolBarBase* bar = frame->GetToolBar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetToolsCount(), toolBar().size());
    EXPECT_EQ(bar->GetMargins(), wxSize(5, 5));
    for (size_t i = 0; i < toolBar().size(); ++i) {
        const ToolDef& want = toolBar()[i];
        const wxToolBarToolBase* tool = bar->GetToolByPos(i);
        SCOPED_TRACE("tool " + std::to_string(i));
        if (want.id == 0) {
            EXPECT_TRUE(tool->IsSeparator());
            continue;
        }
        EXPECT_EQ(tool->GetId(), want.id);
        EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL);
        EXPECT_EQ(tool->GetLabel(), "");
        EXPECT_EQ(tool->GetShortHelp().utf8_string(), want.shortHelp);
        EXPECT_EQ(tool->GetLongHelp().utf8_string(), want.longHelp);
        EXPECT_TRUE(sameImage(tool->GetNormalBitmap().ConvertToImage(), art::toolImage(want.art)));
    }
}

// The zoom commands keep exactly one zoom item checked, and the zoom tools
// disabled exactly at the ends.
TEST(MainWindow, ZoomCommandsMoveTheCheckMarkAndToolStates) {
    TestFrame frame({"Zoom=0;"});
    wxToolBarBase* bar = frame->GetToolBar();
    auto expectZoom = [&](int zoom, const std::string& after) {
        SCOPED_TRACE(after);
        std::set<int> checked;
        for (int id = cmd::ZoomFirst; id <= cmd::ZoomLast; ++id)
            if (isChecked(*frame, id)) checked.insert(id);
        EXPECT_EQ(checked, std::set<int>{cmd::ZoomFirst + zoom});
        showCommandStates(*frame);
        EXPECT_EQ(bar->GetToolEnabled(cmd::ZoomOut), zoom != 0);
        EXPECT_EQ(bar->GetToolEnabled(cmd::ZoomIn), zoom != 12);
        EXPECT_EQ(frame->editor().state().settings.view.Zoom, zoom);
    };
    expectZoom(0, "start");
    command(*frame, cmd::ZoomOut);
    expectZoom(0, "zoom out at x1");
    for (int z = 1; z <= 12; ++z) {
        command(*frame, cmd::ZoomIn);
        expectZoom(z, "zoom in to " + std::to_string(z));
    }
    command(*frame, cmd::ZoomIn);
    expectZoom(12, "zoom in at x48");
    command(*frame, cmd::ZoomOut);
    expectZoom(11, "zoom out from x48");
    command(*frame, cmd::ZoomFirst);
    expectZoom(0, "x1 picked");
    command(*frame, cmd::ZoomLast);
    expectZoom(12, "x48 picked");
    command(*frame, cmd::ZoomFirst + 4);
    expectZoom(4, "x6 picked");
    // The canvas's plus and minus keys zoom too, the keypad's among them.
    canvasKey(*frame, '+');
    expectZoom(5, "+ key");
    canvasKey(*frame, WXK_NUMPAD_ADD);
    expectZoom(6, "keypad + key");
    canvasKey(*frame, WXK_NUMPAD_SUBTRACT);
    expectZoom(5, "keypad - key");
    canvasKey(*frame, '-');
    expectZoom(4, "- key");
}

TEST(MainWindow, ColourButtonsMarkTheCurrentValues) {
    TestFrame frame({"Ink=2;", "Paper=7;", "Bright=0;", "Flash=1;"});
    EXPECT_EQ(disabledColourButtons(*frame), (std::set<int>{2107, 2121, 2123, 2127}));
    // The sample beside them shows the editor's colours from the start.
    showCommandStates(*frame);
    EXPECT_EQ(frame->colourSampleText(), "Ink red on paper white, bright off, flash on");

    clickButton(*frame, 2110);  // ink 5
    clickButton(*frame, 2122);  // paper keep
    EXPECT_EQ(disabledColourButtons(*frame), (std::set<int>{2110, 2122, 2123, 2127}));
    EXPECT_EQ(frame->editor().state().settings.colours.Ink, 5);
    EXPECT_EQ(frame->editor().state().settings.colours.Paper, 8);
    showCommandStates(*frame);
    EXPECT_EQ(frame->colourSampleText(), "Ink cyan on paper kept, bright off, flash on");

    // Each button shows its swatch, and its selected swatch while disabled.
    const int swatchOf[9] = {0, 1, 2, 3, 4, 5, 6, 7, art::kSwatchKeep};
    const int bitSwatch[3] = {art::kSwatchOff, art::kSwatchOn, art::kSwatchKeep};
    for (int id = cmd::InkFirst; id <= cmd::ColourLast; ++id) {
        const int swatch = id < cmd::BrightFirst ? swatchOf[(id - cmd::InkFirst) % 9]
                                                 : bitSwatch[(id - cmd::BrightFirst) % 3];
        SwatchButton* button = frame->colourButton(id);
        SCOPED_TRACE(id);
        EXPECT_TRUE(
            sameImage(button->GetBitmapLabel().ConvertToImage(), art::swatchImage(swatch, false)));
        EXPECT_TRUE(sameImage(button->GetBitmapDisabled().ConvertToImage(),
                              art::swatchImage(swatch, true)));
    }
}

TEST(MainWindow, DefaultSelectorsAreTheKeepValues) {
    TestFrame frame;
    EXPECT_EQ(disabledColourButtons(*frame), (std::set<int>{2113, 2122, 2125, 2128}));
}

// New goes through the real "New Graph Properties" dialog and lists the
// graphic at the end of the File menu.
TEST(MainWindow, NewGraphicDialogCreatesAGraphic) {
    TestFrame frame({"NewSize_x=24;", "NewSize_y=40;"});
    {
        DialogScript dialogs;
        dialogs.newGraphic(0, 0, {24, 40});  // cancelled: nothing happens
        command(*frame, cmd::New);
    }
    EXPECT_TRUE(graphicEntries(*frame).empty());
    EXPECT_EQ(frame->GetTitle(), "Tilmora v1.20");
    {
        DialogScript dialogs;
        dialogs.newGraphic(20, 10, {24, 40});
        command(*frame, cmd::New);
    }
    EXPECT_EQ(graphicEntries(*frame), std::vector<std::string>{"1 - NEW01\tCtrl-1"});
    EXPECT_EQ(frame->GetTitle(), "NEW01");
    EXPECT_EQ(frame->editor().state().graphicWidth, 20);
    EXPECT_EQ(frame->editor().state().graphicHeight, 10);
    // At x8 the canvas is the zoomed graphic.
    EXPECT_EQ(frame->canvasWindow()->GetSize(), wxSize(160, 80));
}

// A new graphic is white paper: the canvas shows it, rendered and on screen.
TEST(MainWindow, CanvasShowsTheGraphic) {
    TestFrame frame({"Zoom=2;"});  // x3: a straight copy of the preview
    {
        DialogScript dialogs;
        dialogs.newGraphic(16, 8);
        command(*frame, cmd::New);
    }
    pump();
    const wxColour paper(200, 196, 200);
    EXPECT_EQ(canvasPixel(*frame, 0, 0), paper);
    EXPECT_EQ(canvasPixel(*frame, 47, 23), paper);
    EXPECT_TRUE(screenShows(*frame, 10, 10, paper));
}

// Over the frame, its toolbar, the colour rows or the area around the canvas.
TEST(MainWindow, MouseOutsideTheCanvasEndsADrag) {
    TestFrame frame;
    {
        DialogScript dialogs;
        dialogs.newGraphic(16, 16);
        command(*frame, cmd::New);
    }
    wxWindow* places[] = {&*frame, frame->GetToolBar(), frame->scroller(),
                          frame->colourButton(cmd::PaperFirst + 3),
                          frame->FindWindow(cmd::StaticCaption)};
    for (wxWindow* place : places) {
        ASSERT_TRUE(place);
        mouse(*frame, wxEVT_LEFT_DOWN, 8, 8, true);  // a drag starts on the canvas
        ASSERT_EQ(frame->editor().state().drag, Drag::Left);
        wxMouseEvent event(wxEVT_MOTION);
        event.SetEventObject(place);
        place->ProcessWindowEvent(event);
        EXPECT_EQ(frame->editor().state().drag, Drag::None)
            << place->GetClassInfo()->GetClassName();
    }
    // The canvas itself keeps its drag while the button is held.
    mouse(*frame, wxEVT_LEFT_DOWN, 8, 8, true);
    mouse(*frame, wxEVT_MOTION, 0, 0, true);
    EXPECT_EQ(frame->editor().state().drag, Drag::Left);
}

TEST(MainWindow, DroppedFilesAreOpened) {
    TestFrame frame;
    auto* target = dynamic_cast<DnDFile*>(frame->GetDropTarget());
    ASSERT_TRUE(target);
    wxArrayString files;
    files.Add(TILMORA_FIXTURES "/files/ship.TLM");
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    EXPECT_EQ(frame->editor().state().documentCount, 1);
    EXPECT_EQ(graphicEntries(*frame).size(), 1u);
}

TEST(MainWindow, QuitWithNothingOpenClosesTheWindow) {
    TestFrame frame;
    command(*frame, cmd::Quit);
    EXPECT_TRUE(pumpUntil([&] { return !frame.alive(); }));
}

// Screenshot of the empty window for people to look at; it must show the
// colour rows (the red swatch) to count as a picture of the window.
TEST(MainWindow, ScreenshotOfTheEmptyWindow) {
    TestFrame frame;
    const std::string path = buildDir() + "/screenshot-empty.png";
    // The screen is read back: after other windows in the same run, the new
    // one may take a few rounds of events to be drawn over what they left.
    auto showsRed = [&] {
        if (!saveWindowScreenshot(*frame, path)) return false;
        wxImage shot(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
        if (!shot.IsOk() || shot.GetSize() != frame->GetSize()) return false;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                if (shot.GetRed(x, y) == 0xEF && shot.GetGreen(x, y) == 0 &&
                    shot.GetBlue(x, y) == 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(pumpUntil(showsRed)) << "no red swatch in " << path;
}
