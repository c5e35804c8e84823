#include "app/ui/TheFrame.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>

#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/cursor.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/filedlg.h>
#include <wx/infobar.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include "anim/ui/AnimationPreviewWindow.h"
#include "anim/ui/FrameStripWindow.h"
#include "app/CommandIds.h"
#include "app/KeyTable.h"
#include "app/MenuModel.h"
#include "app/RecentFiles.h"
#include "app/Settings.h"
#include "app/Texts.h"
#include "app/ui/Art.h"
#include "app/ui/DnDFile.h"
#include "app/ui/SignalStop.h"
#include "app/ui/StatusBar.h"
#include "app/ui/SwatchButton.h"
#include "canvas/ColourSample.h"
#include "canvas/ui/DcSurface.h"
#include "canvas/ui/MyWindow.h"
#include "effects/ui/EffectsOptionsDialog.h"
#include "export/ui/ByteMapWindow.h"
#include "export/ui/OutputOptionsDialog.h"
#include "files/FileNames.h"
#include "files/ProcessImageCodec.h"
#include "files/ui/ImportDialog.h"
#include "files/ui/ProgressBox.h"
#include "map/ui/NewMapDialog.h"
#include "map/ui/TilePanelWindow.h"
#include "map/ui/TileTypesDialog.h"
#include "model/ui/NewGraphicDialog.h"

namespace {

constexpr int kFirstCommand = cmd::New;        // 2001
constexpr int kLastCommand = cmd::CursorMode;  // 2079
// The commands added after them, in a range of their own.
constexpr int kFirstLaterCommand = cmd::FrameStrip;      // 2140
constexpr int kLastLaterCommand = cmd::ExportAnimation;  // 2143

wxString wx(const std::string& text) { return wxString::FromUTF8(text); }
wxString wx(const char* text) { return wxString::FromUTF8(text); }
std::string utf8(const wxString& text) { return std::string(text.utf8_str()); }

// A menu built from def. Its submenu items get the submenus given: the Recent
// files submenu, then the assembler one.
wxMenu* buildMenu(const MenuDef& def, wxMenu* assembler, wxMenu* recent = nullptr) {
    auto* menu = new wxMenu;
    for (const MenuItemDef& item : def.items) {
        switch (item.kind) {
            case ItemKind::Normal: menu->Append(item.id, wx(item.label), wx(item.help)); break;
            case ItemKind::Check:
                menu->AppendCheckItem(item.id, wx(item.label), wx(item.help));
                break;
            case ItemKind::Separator: menu->AppendSeparator(); break;
            case ItemKind::Submenu:
                menu->Append(item.id, wx(item.label),
                             item.id == cmd::RecentMenu ? recent : assembler, wx(item.help));
                break;
        }
    }
    return menu;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TheFrame, wxFrame)
    EVT_MENU_RANGE(kFirstCommand, kLastCommand, TheFrame::onCommand)
    EVT_MENU_RANGE(kFirstLaterCommand, kLastLaterCommand, TheFrame::onCommand)
    EVT_MENU(cmd::ByteMap, TheFrame::onCommand)
    EVT_MENU_RANGE(cmd::LineTool, cmd::FilledEllipseTool, TheFrame::onCommand)
    EVT_MENU_RANGE(cmd::ZoomToFit, cmd::RecentLast, TheFrame::onCommand)
    EVT_MENU_RANGE(cmd::KeysAndMouse, cmd::ManualPages, TheFrame::onCommand)
    EVT_MENU_RANGE(cmd::NewMap, cmd::MapLast, TheFrame::onCommand)
    EVT_MENU_RANGE(cmd::AsmFirst, cmd::AsmLast, TheFrame::onCommand)
    EVT_COMMAND_RANGE(cmd::InkFirst, cmd::ColourLast, wxEVT_BUTTON, TheFrame::onCommand)
    EVT_UPDATE_UI_RANGE(cmd::New, cmd::MapLast, TheFrame::onUpdateUi)
    EVT_UPDATE_UI_RANGE(cmd::AsmFirst, cmd::AsmLast, TheFrame::onUpdateUi)
    EVT_CLOSE(TheFrame::onClose)
    EVT_MOUSE_EVENTS(TheFrame::onFrameMouse)
    EVT_CHAR_HOOK(TheFrame::onCharHook)
    EVT_MENU_CLOSE(TheFrame::onMenuClose)
wxEND_EVENT_TABLE()
// clang-format on

TheFrame::TheFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
                   const Settings& settings, bool settingsLoaded,
                   const std::vector<std::string>& files)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE) {
    SetIcon(art::windowIcon());

    auto* statusBar = new StatusBar(this);
    statusBar->SetFieldsCount(3);
    SetStatusBar(statusBar);
    SetStatusText(text::kProgram, 0);

    buildMenus();
    buildAccelerators();
    buildToolBar();

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    // A notice the user should read whole (a settings file's problem), above
    // the canvas until closed.
    noticeBarPtr = new wxInfoBar(this);
    noticeBarPtr->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        if (editorPtr) editorPtr->dismissNotice();
        event.Skip();  // and the bar closes
    });
    mainSizer->Add(noticeBarPtr, 0, wxEXPAND);
    const wxSize canvasArea(settings.view.Size_wx, settings.view.Size_wy);
    canvasScroller = new wxScrolledWindow(this, cmd::CanvasScroller, wxDefaultPosition, canvasArea,
                                          wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    canvas = new MyWindow(canvasScroller, wxID_ANY, wxPoint(0, 0), canvasArea);
    // Every canvas paint passes through the window and the scroller first.
    // Left to erase their backgrounds themselves they would each make a
    // drawing context and ask the theme for their font and colours on every
    // paint, most of a drag step's time; the theme draws their backgrounds
    // just the same.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    canvasScroller->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    // Beside the canvas, the tile panel while a map is on show.
    auto* canvasRow = new wxBoxSizer(wxHORIZONTAL);
    canvasRow->Add(canvasScroller, 1, wxEXPAND, 0);
    tilePanel = new TilePanelWindow(this, [this](int x, int y) {
        if (editorPtr) editorPtr->tilePanelClick(x, y);
    });
    tilePanel->Hide();
    canvasRow->Add(tilePanel, 0, wxEXPAND | wxLEFT, 2);
    mainSizer->Add(canvasRow, 1, wxEXPAND | wxALL, 2);
    // The frame strip: shown by the editor once a graphic is open.
    frameStrip =
        new FrameStripWindow(this, [this](int index) { editorPtr->selectFrameFromStrip(index); });
    frameStrip->Hide();  // until the editor hands it pictures
    mainSizer->Add(frameStrip, 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    buildColourPanel(mainSizer);

    // The editor, once every widget it talks to exists: it sets the start-up
    // check marks, zoom tools, selected colours and status text at once.
    // Pictures are decoded by tilmora-image, so a damaged one cannot take the
    // open graphics down with it; one is kept loaded and waiting, so that a
    // picture opens without waiting for the helper to start.
    auto pictureCodec = std::make_unique<ProcessImageCodec>(imageHelperPath());
    pictureCodec->keepHelperReady();
    imageCodecPtr = std::move(pictureCodec);
    editorPtr = std::make_unique<Editor>(*this, settings, imageCodecPtr.get(), settingsLoaded);
    editorPtr->useRecentFiles(recentFilesPath(processEnvironment()));
    showColourSample();  // the editor set the buttons before it was ours to ask

    // The frame takes its size from the sizer. Its limits are the fixed ones
    // below, not the sizer's minimum (which GTK would re-apply on showing).
    SetAutoLayout(true);
    SetSizer(mainSizer);
    mainSizer->Fit(this);

    // No graphic yet: the canvas is one pixel, scrolled in one-pixel steps.
    canvasScroller->SetScrollbars(1, 1, 1, 1, 0, 0);
    canvas->SetSize(1, 1);
    canvas->setClient(editorPtr.get());
    // The window's limits: at least what the contents need with a small
    // canvas area (so the colour rows and the status bar always show), and
    // at least the smallest canvas area the settings allow; at most the
    // largest.
    const SettingKey* wide = findSettingKey("Size_wx");
    const SettingKey* high = findSettingKey("Size_wy");
    canvasScroller->SetMinSize(wxSize(64, 64));
    // Measured with the frame strip in, so that showing it later never cuts
    // off the colour rows.
    const bool stripShown = frameStrip->IsShown();
    frameStrip->Show();
    const wxSize needed = ClientToWindowSize(mainSizer->CalcMin());
    frameStrip->Show(stripShown);
    SetSizeHints(std::max(wide->minimum, needed.x), std::max(high->minimum, needed.y),
                 wide->maximum, high->maximum);
    // GTK's tool buttons are wider than the canvas area may be: widen the
    // window so that no tool starts hidden in the toolbar's overflow menu.
    const wxSize client = GetClientSize();
    const int toolsWidth = GetToolBar()->GetBestSize().x;
    if (toolsWidth > client.x) SetClientSize(toolsWidth, client.y);

    // Files may be dropped anywhere on the window: every part of it that is a
    // window of its own takes them too.
    SetDropTarget(new DnDFile(this));
    for (wxWindow* part : std::initializer_list<wxWindow*>{
             GetToolBar(), GetStatusBar(), GetMenuBar(), canvasScroller, canvas, frameStrip})
        if (part) part->SetDropTarget(new DnDFile(this));
    for (SwatchButton* button : colourButtons)
        if (button) button->SetDropTarget(new DnDFile(this));
    // Mouse events over the toolbar, the colour rows and the scrolled area
    // around the canvas go to those windows, not to the frame: they end a
    // drag just the same.
    bindDragReset(GetToolBar());
    bindDragReset(canvasScroller);
    for (wxWindow* child : GetChildren())
        if (child != canvasScroller && child != GetToolBar() && child != GetStatusBar())
            bindDragReset(child);

    // Files named on the command line open once the window is on screen, so
    // that a message about one that cannot be read has the window to sit on.
    CallAfter([this, files] { editorPtr->openCommandLine(files); });
}

TheFrame::~TheFrame() {
    // The preview goes with the window as its child, after the editor it
    // plays from: it must not ask that editor again.
    if (preview) preview->detach();
    if (byteMapWindow) byteMapWindow->detach();
}

void TheFrame::buildMenus() {
    auto* assembler = buildMenu(assemblerMenu(), nullptr);
    recentMenuPtr = new wxMenu;
    auto* bar = new wxMenuBar;
    for (const MenuDef& def : menuBar()) {
        wxMenu* menu = buildMenu(def, assembler, recentMenuPtr);
        if (!fileMenuPtr) fileMenuPtr = menu;  // File comes first
        bar->Append(menu, wx(def.title));
    }
    SetMenuBar(bar);
}

// GTK binds a menu accelerator only to a key with a modifier or outside the
// printable range (it drops LEFT and RIGHT), and while the canvas has the
// keyboard its input method takes the bare letters first. The frame's own
// table, consulted after the canvas has passed a key on, serves every
// accelerator of the menus whatever has the keyboard.
void TheFrame::buildAccelerators() {
    std::vector<wxAcceleratorEntry> entries;
    auto collect = [&entries](const MenuDef& def) {
        for (const MenuItemDef& item : def.items) {
            if (item.id == 0) continue;
            std::unique_ptr<wxAcceleratorEntry> accel(wxAcceleratorEntry::Create(wx(item.label)));
            if (accel) entries.emplace_back(accel->GetFlags(), accel->GetKeyCode(), item.id);
        }
    };
    for (const MenuDef& def : menuBar()) collect(def);
    collect(assemblerMenu());
    for (const ExtraKey& key : extraKeys()) {
        std::unique_ptr<wxAcceleratorEntry> accel(
            wxAcceleratorEntry::Create(wxString("x\t") + key.key));
        if (accel) entries.emplace_back(accel->GetFlags(), accel->GetKeyCode(), key.command);
    }
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void TheFrame::buildToolBar() {
    wxToolBar* bar = CreateToolBar();
    bar->SetMargins(5, 5);
    bar->SetToolBitmapSize(wxSize(16, 16));
    for (const ToolDef& tool : toolBar()) {
        if (tool.id == 0) {
            bar->AddSeparator();
            continue;
        }
        bar->AddTool(tool.id, wxEmptyString, art::toolBitmap(tool.art), wxNullBitmap, wxITEM_NORMAL,
                     wxGetTranslation(tool.shortHelp), wxGetTranslation(tool.longHelp));
    }
    bar->Realize();
}

namespace {

// What a colour button chooses, for its tooltip.
wxString colourButtonTip(int id) {
    static const char* const kColours[8] = {"black", "blue", "red",    "magenta",
                                            "green", "cyan", "yellow", "white"};
    struct Group {
        int first;
        int count;
        const char* name;
    };
    static const Group kGroups[] = {{cmd::InkFirst, 9, "Ink"},
                                    {cmd::PaperFirst, 9, "Paper"},
                                    {cmd::BrightFirst, 3, "Bright"},
                                    {cmd::FlashFirst, 3, "Flash"}};
    for (const Group& g : kGroups) {
        if (id < g.first || id >= g.first + g.count) continue;
        const int v = id - g.first;
        if (v == g.count - 1)
            return wxString::Format("%s: keep, every cell keeps its own %s", g.name,
                                    wxString(g.name).Lower());
        if (g.count == 9) return wxString::Format("%s %d: %s", g.name, v, kColours[v]);
        return wxString::Format("%s %s (%d)", g.name, v == 1 ? "on" : "off", v);
    }
    return wxString();
}

}  // namespace

SwatchButton* TheFrame::addColourButton(wxSizer* row, int id, int swatch, bool lastOfGroup) {
    auto* button = new SwatchButton(this, id, art::swatchBitmap(swatch, false),
                                    art::swatchBitmap(swatch, true));
    button->SetToolTip(colourButtonTip(id));
    // The last button of each group sets the groups apart with a border.
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, lastOfGroup ? 2 : 0);
    colourButtons[id - cmd::InkFirst] = button;
    return button;
}

void TheFrame::buildColourPanel(wxSizer* mainSizer) {
    auto caption = [this](wxSizer* row, const char* text) {
        row->Add(new wxStaticText(this, cmd::StaticCaption, text), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    };
    // Colour groups: 0-7 the colours, then keep; bright and flash: off, on, keep.
    auto colourGroup = [this](wxSizer* row, int first) {
        for (int v = 0; v <= 8; ++v)
            addColourButton(row, first + v, v < 8 ? v : art::kSwatchKeep, v == 8);
    };
    auto bitGroup = [this](wxSizer* row, int first) {
        addColourButton(row, first, art::kSwatchOff, false);
        addColourButton(row, first + 1, art::kSwatchOn, false);
        addColourButton(row, first + 2, art::kSwatchKeep, true);
    };

    auto* first = new wxBoxSizer(wxHORIZONTAL);
    caption(first, "INK:    ");
    colourGroup(first, cmd::InkFirst);
    caption(first, " BRIGHT: ");
    bitGroup(first, cmd::BrightFirst);

    auto* second = new wxBoxSizer(wxHORIZONTAL);
    caption(second, "PAPER:");
    colourGroup(second, cmd::PaperFirst);
    caption(second, "  FLASH:");
    bitGroup(second, cmd::FlashFirst);

    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(first, 0, 0, 0);
    rows->Add(second, 0, 0, 0);
    // Beside the rows, what the tools paint: the ink on the paper.
    colourSampleView =
        new wxStaticBitmap(this, wxID_ANY, wxBitmap(kColourSampleSize, kColourSampleSize));
    auto* panel = new wxBoxSizer(wxHORIZONTAL);
    panel->Add(rows, 0, wxALIGN_CENTER_VERTICAL, 0);
    panel->Add(colourSampleView, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    colourSampleView->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent&) { showColourSample(); });
    mainSizer->Add(panel, 0, wxALIGN_CENTER_HORIZONTAL, 0);
}

// The sample shows the editor's colours; the buttons only show them too.
void TheFrame::showColourSample() {
    if (!colourSampleView || !editorPtr) return;
    const ColourSettings& colours = editorPtr->state().settings.colours;
    auto within = [](int value, int count) { return value >= 0 && value < count ? value : count - 1; };
    const int ink = within(colours.Ink, 9), paper = within(colours.Paper, 9);
    const int bright = within(colours.Bright, 3), flash = within(colours.Flash, 3);
    const std::array<int, 4> shown{ink, paper, bright, flash};
    if (shown == sampleShown) return;  // asked at every idle time: drawn only on a change
    sampleShown = shown;
    const Pixmap sample = colourSample(ink, paper, bright, flash);
    colourSampleView->SetBitmap(
        wxBitmap(pixmapRegionToImage(sample, 0, 0, sample.width(), sample.height())));
    static const char* const kNames[9] = {"black", "blue",   "red",   "magenta", "green",
                                          "cyan",  "yellow", "white", "kept"};
    static const char* const kBits[3] = {"off", "on", "kept"};
    colourSampleView->SetToolTip(wxString::Format("Ink %s on paper %s, bright %s, flash %s",
                                                  kNames[ink], kNames[paper], kBits[bright],
                                                  kBits[flash]));
}

wxString TheFrame::colourSampleText() const {
    return colourSampleView ? colourSampleView->GetToolTipText() : wxString();
}

SwatchButton* TheFrame::colourButton(int id) const {
    if (id < cmd::InkFirst || id > cmd::ColourLast) return nullptr;
    return colourButtons[id - cmd::InkFirst];
}

// ---- Events ----

void TheFrame::onCommand(wxCommandEvent& event) { editorPtr->command(event.GetId()); }

void TheFrame::onClose(wxCloseEvent& event) {
    if (event.CanVeto() && !editorPtr->mayClose()) {
        event.Veto();
        return;
    }
    Destroy();
}

void TheFrame::bindDragReset(wxWindow* window) {
    if (!window) return;
    const wxEventTypeTag<wxMouseEvent> types[] = {
        wxEVT_LEFT_DOWN,    wxEVT_LEFT_UP,       wxEVT_LEFT_DCLICK,  wxEVT_MIDDLE_DOWN,
        wxEVT_MIDDLE_UP,    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN,   wxEVT_RIGHT_UP,
        wxEVT_RIGHT_DCLICK, wxEVT_MOTION,        wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
        wxEVT_MOUSEWHEEL,
    };
    for (const auto& type : types) window->Bind(type, &TheFrame::onFrameMouse, this);
}

void TheFrame::onFrameMouse(wxMouseEvent& event) {
    // A button released outside the canvas must not leave a drag going.
    if (editorPtr) editorPtr->resetDrag();
    if (editorPtr && event.GetEventType() == wxEVT_RIGHT_DOWN) editorPtr->rightClickOutsideCanvas();
    event.Skip();
}

// ---- EditorUi ----

std::optional<NewMapRequest> TheFrame::askNewMap(const NewMapRequest& proposed,
                                                 const std::vector<std::string>& graphics) {
    return askNewMapSettings(this, proposed, graphics);
}

void TheFrame::showTilePanel(const Pixmap* picture) {
    if (!tilePanel) return;
    const bool wasShown = tilePanel->IsShown();
    if (picture) tilePanel->showPicture(*picture);
    tilePanel->Show(picture != nullptr);
    if (wasShown != (picture != nullptr)) Layout();
}

bool TheFrame::editTileTypes(std::vector<int>& types, const std::vector<std::string>& names) {
    return editTileTypesDialog(this, types, names);
}

void TheFrame::showMessage(const std::string& text, const std::string& caption) {
    wxMessageBox(wx(text), wx(caption), wxOK | wxCENTRE, this);
}

// A text to read (the keys): fixed-width, so that its columns line up.
void TheFrame::showText(const std::string& text, const std::string& caption) {
    wxDialog dialog(this, wxID_ANY, wx(caption), wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* view = new wxTextCtrl(&dialog, wxID_ANY, wx(text), wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    view->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
    view->SetInsertionPoint(0);  // read from the top
    const wxSize character = view->GetTextExtent("M");
    view->SetMinSize(wxSize(character.x * 84, character.y * 32));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND | wxALL, 8);
    sizer->Add(dialog.CreateButtonSizer(wxOK), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    dialog.SetSizerAndFit(sizer);
    dialog.ShowModal();
}

// Every question that may lose work has Cancel as its default button: Enter
// (or Escape) keeps things as they are.
bool TheFrame::confirm(const std::string& text, const std::string& caption) {
    wxMessageDialog dialog(nullptr, wx(text), wx(caption),
                           wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
    return dialog.ShowModal() == wxID_OK;
}

SaveAnswer TheFrame::askSaveChanges(const std::string& text, const std::string& caption) {
    wxMessageDialog dialog(this, wx(text), wx(caption),
                           wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
    dialog.SetYesNoCancelLabels(_("&Save"), _("&Don't save"), _("Cancel"));
    switch (dialog.ShowModal()) {
        case wxID_YES: return SaveAnswer::Save;
        case wxID_NO: return SaveAnswer::DontSave;
        default: return SaveAnswer::Cancel;
    }
}

long TheFrame::askNumber(const std::string& prompt, const std::string& caption, long value,
                         long minimum, long maximum) {
    // A number out of range says what the range is and asks again, instead
    // of closing as if cancelled.
    for (;;) {
        wxTextEntryDialog dialog(this, wx(prompt), wx(caption), wxString::Format("%ld", value),
                                 wxOK | wxCANCEL | wxCENTRE);
        if (dialog.ShowModal() != wxID_OK) return -1;
        long number = 0;
        if (dialog.GetValue().Trim().Trim(false).ToLong(&number) && number >= minimum &&
            number <= maximum)
            return number;
        wxMessageBox(wxString::Format("Enter a number from %ld to %ld.", minimum, maximum),
                     wx(caption), wxOK | wxCENTRE, this);
    }
}

std::optional<std::string> TheFrame::askText(const std::string& message, const std::string& caption,
                                             const std::string& initial) {
    wxTextEntryDialog dialog(this, wx(message), wx(caption), wx(initial),
                             wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return utf8(dialog.GetValue());
}

std::optional<GraphicSize> TheFrame::askNewSize(int width, int height) {
    return askNewGraphicSize(this, width, height);
}

std::optional<std::string> TheFrame::askOpenPath(const std::string& message,
                                                 const std::string& directory,
                                                 const std::string& filter) {
    // The dialog matches patterns by case; the loader takes any case.
    wxFileDialog dialog(this, wx(message), wx(directory), wxEmptyString,
                        wx(withUpperCasePatterns(filter)), wxFD_OPEN);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return utf8(dialog.GetPath());
}

std::optional<std::string> TheFrame::askSavePath(const std::string& message,
                                                 const std::string& directory,
                                                 const std::string& fileName,
                                                 const std::string& filter, bool confirmOverwrite) {
    wxFileDialog dialog(this, wx(message), wx(directory), wx(fileName),
                        wx(withUpperCasePatterns(filter)),
                        wxFD_SAVE | (confirmOverwrite ? wxFD_OVERWRITE_PROMPT : 0));
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return utf8(dialog.GetPath());
}

bool TheFrame::editEffectsOptions(EffectsOptions& options) {
    return askEffectsOptions(this, options);
}

bool TheFrame::editOutputOptions(OutputOptions& options) {
    return editOutputOptionsDialog(this, options);
}

bool TheFrame::editImportSettings(ImportPreview& preview, ImportSettings& settings) {
    if (importZoom < 0) importZoom = editor().state().settings.import.Import_zoom;
    return askImportSettings(this, preview, settings, importZoom);
}

ProgressDisplay* TheFrame::progressDisplay() {
    if (!progressBox) progressBox = std::make_unique<ProgressBox>(this, true);
    return progressBox.get();
}

bool TheFrame::editExportSettings(ExportSettings& settings) {
    // The dialog's live line asks the editor about the graphic on show.
    return editExportSettingsDialog(this, settings, [this](const ExportSettings& chosen) {
        return editorPtr ? editorPtr->exportVerdict(chosen) : std::string();
    });
}

std::optional<EditorUi::ExportPath> TheFrame::askExportPath(const std::string& message,
                                                            const std::string& directory,
                                                            const std::string& fileName,
                                                            const std::string& filter,
                                                            bool confirmOverwrite) {
    wxFileDialog dialog(this, wx(message), wx(directory), wx(fileName),
                        wx(withUpperCasePatterns(filter)),
                        wxFD_SAVE | (confirmOverwrite ? wxFD_OVERWRITE_PROMPT : 0));
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return ExportPath{utf8(dialog.GetPath()), dialog.GetFilterIndex()};
}

void TheFrame::setStatus(int field, const std::string& text) {
    if (field == 0) legend = wx(text);
    if (GetStatusBar()) SetStatusText(wx(text), field);
}

void TheFrame::showNotice(const std::string& text) {
    if (noticeBarPtr) noticeBarPtr->ShowMessage(wx(text), wxICON_WARNING);
}

void TheFrame::onMenuClose(wxMenuEvent& event) {
    // The menu's help texts went into field 0: the legend comes back.
    if (GetStatusBar()) CallAfter([this] { SetStatusText(legend, 0); });
    event.Skip();
}

// The canvas's keys work while the window is active, whatever has the focus:
// a colour or tool button clicked last must not take them (nor turn the
// arrows into focus moves). With the canvas focused they take their usual way.
void TheFrame::onCharHook(wxKeyEvent& event) {
    const bool plain = !event.ControlDown() && !event.AltDown() && !event.MetaDown();
    if (!editorPtr || !plain || FindFocus() == canvas) {
        event.Skip();
        return;
    }
    int code = event.GetKeyCode();
    if (code == WXK_NUMPAD_ADD || (code == '=' && event.ShiftDown())) code = '+';
    else if (code == WXK_NUMPAD_SUBTRACT) code = '-';
    switch (code) {
        case '+':
        case '-':
        case '1':
        case '2':
        case '3':
        case WXK_ESCAPE: editorPtr->key(code); return;
        case WXK_LEFT: editorPtr->command(cmd::PreviousFrame); return;
        case WXK_RIGHT: editorPtr->command(cmd::NextFrame); return;
        default: event.Skip();
    }
}

void TheFrame::setTitle(const std::string& title) { SetTitle(wx(title)); }

// The toolkit asks, when it shows them (and when the program is idle), what
// state each menu item, tool and colour button is in; the editor answers.
void TheFrame::onUpdateUi(wxUpdateUIEvent& event) {
    if (!editorPtr) return;
    const Editor::CommandState state = editorPtr->commandState(event.GetId());
    event.Enable(state.enabled);
    if (event.IsCheckable()) event.Check(state.checked);
}

void TheFrame::appendGraphicEntry(int id, const std::string& label) {
    // The File menu ends with a separator; the entries follow it.
    if (fileMenuPtr) fileMenuPtr->Append(id, wx(label), wxEmptyString);
}

void TheFrame::relabelGraphicEntry(int id, const std::string& label) {
    if (fileMenuPtr && fileMenuPtr->FindItem(id)) fileMenuPtr->SetLabel(id, wx(label));
}

void TheFrame::removeGraphicEntry(int id) {
    if (fileMenuPtr && fileMenuPtr->FindItem(id)) fileMenuPtr->Destroy(id);
}

void TheFrame::requestClose() { Close(); }

CanvasView TheFrame::canvasView() const {
    CanvasView view = canvas ? canvas->visibleArea() : CanvasView{};
    view.damaged = view.visible();
    return view;
}

GraphicSize TheFrame::canvasArea() {
    GraphicSize area{0, 0};
    if (canvasScroller) canvasScroller->GetClientSize(&area.width, &area.height);
    return area;
}

GraphicSize TheFrame::canvasAreaWithoutScrollBars() {
    if (!canvasScroller) return {0, 0};
    const wxSize outer = canvasScroller->GetSize();
    const wxSize border = canvasScroller->GetWindowBorderSize();
    return {outer.x - border.x, outer.y - border.y};
}

void TheFrame::sizeCanvas(int width, int height) {
    if (!canvasScroller) return;
    canvasScroller->Scroll(0, 0);
    canvasScroller->SetScrollbars(1, 1, width, height, 0, 0, true);
    canvas->SetSize(width, height);
}

void TheFrame::rescaleCanvas(int width, int height, int oldFactor, int newFactor) {
    if (!canvasScroller) return;
    int x = 0, y = 0;
    canvasScroller->GetViewStart(&x, &y);  // units of one pixel
    sizeCanvas(width, height);
    canvasScroller->Scroll(newFactor * x / oldFactor, newFactor * y / oldFactor);
}

void TheFrame::scrollCanvasBy(int dx, int dy) {
    if (!canvasScroller) return;
    int x = 0, y = 0;
    canvasScroller->GetViewStart(&x, &y);
    canvasScroller->Scroll(std::max(0, x + dx), std::max(0, y + dy));
}

void TheFrame::setPointerShape(PointerShape shape) {
    if (!canvas) return;
    wxStockCursor stock = wxCURSOR_PENCIL;
    switch (shape) {
        case PointerShape::Pencil: stock = wxCURSOR_PENCIL; break;
        case PointerShape::Zone: stock = wxCURSOR_CROSS; break;
        case PointerShape::Attributes: stock = wxCURSOR_PAINT_BRUSH; break;
        case PointerShape::Paste: stock = wxCURSOR_HAND; break;
        case PointerShape::Fill: stock = wxCURSOR_SPRAYCAN; break;
    }
    canvas->SetCursor(wxCursor(stock));
}

void TheFrame::invalidateCanvas(const Rect& area) {
    if (canvas) canvas->RefreshRect(wxRect(area.x0, area.y0, area.width(), area.height()), false);
}

void TheFrame::showFrameStrip(const FrameStripView& strip) {
    if (!frameStrip) return;
    frameStrip->setView(strip);
    const bool visible = strip.shown && !strip.pictures.empty();
    if (frameStrip->IsShown() != visible) {
        // The strip's room comes from the canvas area; the window keeps its
        // size (the user sizes it, and its smallest size has room for both).
        frameStrip->Show(visible);
        Layout();
    }
}

void TheFrame::refreshFrameStrip(int index) {
    if (frameStrip) frameStrip->refreshPicture(index);
}

void TheFrame::openAnimationPreview() {
    if (preview) {
        preview->Raise();
        return;
    }
    preview = new AnimationPreviewWindow(
        this, [this]() { return editorPtr ? editorPtr->animatedDocument() : nullptr; },
        [this]() { preview = nullptr; }, editorPtr->playbackSettings(),
        [this](const PlaybackSettings& playback) {
            if (editorPtr) editorPtr->setPlaybackSettings(playback);
        });
    preview->Show();
}

void TheFrame::openByteMap() {
    if (byteMapWindow) {
        byteMapWindow->Raise();
        return;
    }
    byteMapWindow = new ByteMapWindow(
        this, [this]() { return editorPtr ? editorPtr->byteMapPlan() : nullptr; },
        [this]() {
            byteMapWindow = nullptr;
            if (editorPtr) editorPtr->byteMapHover(-1);
        });
    byteMapWindow->setHoverListener([this](long byte) {
        if (editorPtr) editorPtr->byteMapHover(byte);
    });
    byteMapWindow->Show();
}

void TheFrame::byteMapPointer(long byte) {
    if (byteMapWindow) byteMapWindow->markByte(byte);
}

void TheFrame::changed(unsigned what) {
    (void)what;  // the byte map's plan hangs on every kind of change
    if (byteMapWindow) byteMapWindow->announced();
}

void TheFrame::animationChanged() {
    if (preview) preview->graphicChanged();
}

void TheFrame::showRecentFiles(const std::vector<std::string>& paths) {
    if (!recentMenuPtr) return;
    while (recentMenuPtr->GetMenuItemCount() > 0)
        recentMenuPtr->Destroy(recentMenuPtr->FindItemByPosition(0));
    for (std::size_t i = 0; i < paths.size() && i < kMaxRecentFiles; ++i) {
        // The entry shows the file's name with its number; the help text the
        // whole path. An '&' in a name is no mnemonic.
        wxString name = wx(paths[i].substr(directoryPart(paths[i]).size()));
        name.Replace("&", "&&");
        recentMenuPtr->Append(cmd::RecentFirst + static_cast<int>(i),
                              wxString::Format("&%d %s", static_cast<int>((i + 1) % 10), name),
                              wx(paths[i]));
    }
    if (GetMenuBar()) GetMenuBar()->Enable(cmd::RecentMenu, !paths.empty());
}

void TheFrame::runFlashTimer(bool on) {
    if (!on) {
        flashTimerPtr.reset();
        return;
    }
    if (flashTimerPtr) return;
    flashTimerPtr = std::make_unique<wxTimer>();
    flashTimerPtr->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (editorPtr) editorPtr->flashTick();
    });
    flashTimerPtr->Start(frameMilliseconds(kFlashTicks));
}

RecoveryChoice TheFrame::askRecovery(const std::string& text, const std::string& caption) {
    wxMessageDialog box(this, wxString::FromUTF8(text), wxString::FromUTF8(caption),
                        wxYES_NO | wxCANCEL | wxCENTRE | wxICON_QUESTION);
    box.SetYesNoCancelLabels("Restore", "Discard", "Later");
    switch (box.ShowModal()) {
        case wxID_YES: return RecoveryChoice::Restore;
        case wxID_NO: return RecoveryChoice::Discard;
        default: return RecoveryChoice::Later;
    }
}

namespace {
int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void TheFrame::startRecovery(const std::string& root) {
    if (!editorPtr->startRecovery(root, steadyMilliseconds())) return;
    // The editor decides what is due; a second is fine enough for copies
    // kept some seconds after each change.
    recoveryTimerPtr = std::make_unique<wxTimer>();
    recoveryTimerPtr->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (editorPtr) editorPtr->recoveryTick(steadyMilliseconds());
    });
    recoveryTimerPtr->Start(1000);
    // A polite stop leaves every unsaved graphic's copy for the next start.
    signalStop = std::make_unique<SignalStop>([this](int signal) {
        editorPtr->keepCopiesForNextStart();
        endBySignal(signal);
    });
}

