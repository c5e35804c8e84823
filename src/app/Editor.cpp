// Editor construction, the command table, colour selectors, cursor modes and
// the small commands.
#include "app/Editor.h"
#include "app/GraphicTools.h"

#include "app/CommandIds.h"
#include "app/KeyTable.h"
#include "app/MenuModel.h"
#include "app/Texts.h"
#include "canvas/Palette.h"
#include "export/AsmDialects.h"

namespace {

// One row of the command table: an inclusive range of identifiers and the function that runs them.
// A single command has first equal to last. The function is a plain pointer, so the lambdas stored
// in it cannot capture anything and receive the editor as an argument.
struct CommandEntry {
    int first;
    int last;
    void (*run)(Editor&, int id);
};

// The row for a single command: the identifier is dropped, because the method needs no argument.
#define TILMORA_COMMAND(id, method)                \
    {                                              \
        id, id, [](Editor& e, int) { e.method(); } \
    }
// The row for a range: the method receives the identifier itself and subtracts the first one of
// its range to get an index.
#define TILMORA_COMMANDS(first, last, method)                \
    {                                                        \
        first, last, [](Editor& e, int id) { e.method(id); } \
    }



// A colour selector: its first button, how many buttons it has, its field.
struct SelectorInfo {
    int base;
    int count;
    // A pointer to member, so that one table serves both reading the chosen value in
    // commandState() and writing it in selectColour().
    int ColourSettings::*field;
};

// The rows must stay in the order of the Selector enumerators, because selectorInfo() uses the
// enumerator as the index. Each count must match the gap to the next base in CommandIds.h: ink has
// 9 buttons from 2105 to 2113, and paper starts at 2114.
constexpr SelectorInfo kSelectors[] = {
    {cmd::InkFirst, 9, &ColourSettings::Ink},
    {cmd::PaperFirst, 9, &ColourSettings::Paper},
    {cmd::BrightFirst, 3, &ColourSettings::Bright},
    {cmd::FlashFirst, 3, &ColourSettings::Flash},
};

const SelectorInfo& selectorInfo(Selector s) { return kSelectors[static_cast<int>(s)]; }

}  // namespace

// The interface is held by reference and the codec by plain pointer, neither owned, so both must
// outlive the editor. The tool is chosen and startupStatus filled in before syncWindow(), which
// shows that text.
Editor::Editor(EditorUi& userInterface, const Settings& settings, const ImageCodec* imageCodec,
               bool settingsLoaded)
    : ui(userInterface), codec(imageCodec) {
    // The editor works on its own copy: later commands change st.settings and leave the caller's
    // object as it was.
    st.settings = settings;
    const int mode = settings.view.Cursor_Mode;
    st.previousCursorMode = mode;
    const CursorMode& bound = kCursorModes[mode >= 0 && mode <= 2 ? mode : 0];
    st.leftTool = bound.left;
    st.rightTool = bound.right;
    chooseGraphicTool(mode >= 0 && mode <= 2 ? mode : 0);
    startupStatus = settingsLoaded ? text::kProgram : text::kSettingsFailed;
    syncWindow();
}

// Defined here and not in the header, where GraphicTool is only forward-declared: destroying the
// unique_ptr that holds it needs the complete type.
Editor::~Editor() = default;

// Pushes the state that the window does not ask for by itself. Check marks and enabled states are
// absent because the window fetches them through commandState(). The plain program title is set
// only while no document is open.
void Editor::syncWindow() {
    const ViewSettings& view = st.settings.view;
    ui.setStatus(0, startupStatus);
    ui.setPointerShape(kCursorModes[st.settings.view.Cursor_Mode].shape);
    ui.runFlashTimer(view.Show_flash);
    updateFrameStrip();
    if (st.documentCount == 0) ui.setTitle(kProgramTitle);
}

// Ranges are tested first, by turning the identifier into an index and comparing it with the
// stored value; single commands follow in the switch. It changes nothing, so the window may ask as
// often as it likes.
Editor::CommandState Editor::commandState(int id) const {
    const ViewSettings& view = st.settings.view;
    const auto checked = [](bool on) { return CommandState{true, on}; };
    if (id >= cmd::ZoomFirst && id <= cmd::ZoomLast) return checked(id - cmd::ZoomFirst == view.Zoom);
    // The map tools, in the order of their kinds (pasting has no command).
    if (id >= cmd::MapDrawTool && id <= cmd::MapSelectTool)
        return checked(id - cmd::MapDrawTool == static_cast<int>(mapToolKind));
    // The offset in the range is the dialect's row, the same mapping selectAssembler() uses: 2242
    // is checked when AsmType is 2.
    if (id >= cmd::AsmFirst && id <= cmd::AsmLast)
        return checked(id - cmd::AsmFirst == st.settings.output.custom.AsmType);
    // A colour button is "chosen" (shown pressed, and not to be pressed
    // again) when its value is its selector's.
    for (const SelectorInfo& info : kSelectors)
        if (id >= info.base && id < info.base + info.count)
            return {id - info.base != st.settings.colours.*info.field, false};
    // For the two zoom steps, enabled goes off at the ends of the range, 0 and kMaxZoom. The
    // check-mark items stay enabled in either state.
    switch (id) {
        case cmd::PixelGrid: return checked(view.Pixel_grid);
        case cmd::CharGrid: return checked(view.Character_grid);
        case cmd::AutoZoom: return checked(view.AutoZoom);
        case cmd::FrameStrip: return checked(view.Frame_strip);
        case cmd::ShowFlash: return checked(view.Show_flash);
        case cmd::UseMask: return checked(st.useMask);
        case cmd::ViewMask: return checked(st.viewMask);
        case cmd::ZoomIn: return {view.Zoom != kMaxZoom, false};
        case cmd::ZoomOut: return {view.Zoom != 0, false};
        case cmd::TileGrid: return checked(tileGrid);
        case cmd::ScreenBorders: return checked(screenBorders);
        case cmd::TintTypes: return checked(typeTint);
        // Everything else reports enabled and unchecked, even an identifier that is no command.
        // Enabled therefore does not promise an effect: command() still skips graphic commands
        // while a map is shown.
        default: return {};
    }
}

// The lambdas in the table are written inside a member function, which is what lets them call
// private methods. A new command needs its identifier and a row here, and a case in commandState()
// if it has a check mark or can be disabled.
bool Editor::command(int id) {
    // Every command identifier the editor answers, in one place. The table
    // is the editor's own, so that the commands need not be public.
    static const CommandEntry kCommands[] = {
        TILMORA_COMMAND(cmd::New, newGraphic),
        TILMORA_COMMAND(cmd::Load, load),
        TILMORA_COMMAND(cmd::Import, importImage),
        TILMORA_COMMAND(cmd::ExportData, exportData),
        TILMORA_COMMAND(cmd::ExportImage, exportImage),
        TILMORA_COMMAND(cmd::Close, closeGraphic),
        TILMORA_COMMAND(cmd::Rename, rename),
        TILMORA_COMMAND(cmd::FastSave, fastSave),
        TILMORA_COMMAND(cmd::Save, save),
        TILMORA_COMMAND(cmd::OutputOptions, outputOptions),
        TILMORA_COMMANDS(cmd::AsmFirst, cmd::AsmFirst + kAsmDialects - 1, selectAssembler),
        TILMORA_COMMAND(cmd::Quit, quit),
        TILMORA_COMMANDS(cmd::GraphicFirst, cmd::GraphicLast, selectGraphic),
        TILMORA_COMMAND(cmd::Undo, undo),
        TILMORA_COMMAND(cmd::Redo, redo),
        TILMORA_COMMAND(cmd::Copy, copy),
        TILMORA_COMMAND(cmd::Paste, pasteMode),
        TILMORA_COMMAND(cmd::Fill, fillMode),
        TILMORA_COMMAND(cmd::TexturedFill, texturedFillMode),
        TILMORA_COMMAND(cmd::Invert, invert),
        TILMORA_COMMAND(cmd::FlipX, flipX),
        TILMORA_COMMAND(cmd::FlipY, flipY),
        TILMORA_COMMAND(cmd::MoveLeft, moveLeft),
        TILMORA_COMMAND(cmd::MoveRight, moveRight),
        TILMORA_COMMAND(cmd::MoveUp, moveUp),
        TILMORA_COMMAND(cmd::MoveDown, moveDown),
        TILMORA_COMMAND(cmd::RotateClockwise, rotateClockwise),
        TILMORA_COMMAND(cmd::RotateAnticlockwise, rotateAnticlockwise),
        TILMORA_COMMAND(cmd::EffectsOptions, effectsOptions),
        TILMORA_COMMAND(cmd::UseMask, toggleUseMask),
        TILMORA_COMMAND(cmd::ViewMask, toggleViewMask),
        TILMORA_COMMAND(cmd::AutoMask, autoMask),
        TILMORA_COMMAND(cmd::InsertNextFrame, insertNextFrame),
        TILMORA_COMMAND(cmd::InsertPreviousFrame, insertPreviousFrame),
        TILMORA_COMMAND(cmd::MoveFrame, moveFrame),
        TILMORA_COMMAND(cmd::RemoveFrame, removeFrame),
        TILMORA_COMMAND(cmd::PreviousFrame, selectPreviousFrame),
        TILMORA_COMMAND(cmd::NextFrame, selectNextFrame),
        TILMORA_COMMAND(cmd::SelectFrame, selectFrameNumber),
        TILMORA_COMMAND(cmd::FrameStrip, toggleFrameStrip),
        TILMORA_COMMAND(cmd::PreviewAnimation, previewAnimation),
        TILMORA_COMMAND(cmd::ExportAnimation, exportAnimation),
        TILMORA_COMMAND(cmd::ByteMap, byteMap),
        TILMORA_COMMAND(cmd::ShowFlash, toggleShowFlash),
        TILMORA_COMMAND(cmd::PixelGrid, togglePixelGrid),
        TILMORA_COMMAND(cmd::CharGrid, toggleCharGrid),
        TILMORA_COMMANDS(cmd::ZoomFirst, cmd::ZoomLast, setZoom),
        TILMORA_COMMAND(cmd::ZoomIn, zoomIn),
        TILMORA_COMMAND(cmd::ZoomOut, zoomOut),
        TILMORA_COMMAND(cmd::AutoZoom, toggleAutoZoom),
        TILMORA_COMMAND(cmd::About, about),
        TILMORA_COMMAND(cmd::KeysAndMouse, keysAndMouse),
        TILMORA_COMMAND(cmd::ManualPages, manualPages),
        TILMORA_COMMAND(cmd::Erase, erase),
        TILMORA_COMMAND(cmd::CursorMode, cycleCursorMode),
        TILMORA_COMMANDS(cmd::LineTool, cmd::FilledEllipseTool, drawingTool),
        TILMORA_COMMANDS(cmd::InkFirst, cmd::ColourLast, colourButton),
        TILMORA_COMMAND(cmd::ZoomToFit, zoomToFit),
        TILMORA_COMMAND(cmd::SelectAll, selectAll),
        TILMORA_COMMAND(cmd::Cut, cut),
        TILMORA_COMMAND(cmd::DuplicateFrame, duplicateFrame),
        TILMORA_COMMANDS(cmd::RecentFirst, cmd::RecentLast, openRecent),
        TILMORA_COMMAND(cmd::NewMap, newMap),
        TILMORA_COMMAND(cmd::OpenMap, openMap),
        TILMORA_COMMAND(cmd::MakeTiles, makeTiles),
        TILMORA_COMMANDS(cmd::MapDrawTool, cmd::MapSelectTool, mapTool),
        TILMORA_COMMAND(cmd::TileGrid, toggleTileGrid),
        TILMORA_COMMAND(cmd::ScreenBorders, toggleScreenBorders),
        TILMORA_COMMAND(cmd::TintTypes, toggleTypeTint),
        TILMORA_COMMAND(cmd::TileTypes, tileTypes),
    };
    // The first row whose range holds the identifier wins. A command held back because a map is on
    // show still returns true, since false is kept for identifiers that are no command, such as
    // those between the last dialect and AsmLast.
    for (const CommandEntry& c : kCommands)
        if (id >= c.first && id <= c.last) {
            // The graphic commands leave a map alone.
            if (mapShown() && !commandFitsMap(id)) return true;
            c.run(*this, id);
            return true;
        }
    return false;
}

#undef TILMORA_COMMAND
#undef TILMORA_COMMANDS

// ---- Colour selectors ----

void Editor::selectColour(Selector selector, int value) {
    // The value is the button's offset in its selector and is stored unchecked, so callers must
    // keep it below the selector's count. The pressed look needs no push, as commandState()
    // compares against this same field.
    const SelectorInfo& info = selectorInfo(selector);
    st.settings.colours.*info.field = value;
}

// Tests the bases from the highest down, so each branch needs only a lower bound. For 2124,
// FlashFirst (2126) is too high and BrightFirst (2123) fits, which selects Bright with value 1.
// This relies on the bases rising in the order ink, paper, bright, flash.
void Editor::colourButton(int id) {
    if (id >= cmd::FlashFirst) selectColour(Selector::Flash, id - cmd::FlashFirst);
    else if (id >= cmd::BrightFirst) selectColour(Selector::Bright, id - cmd::BrightFirst);
    else if (id >= cmd::PaperFirst) selectColour(Selector::Paper, id - cmd::PaperFirst);
    else selectColour(Selector::Ink, id - cmd::InkFirst);
}

// ---- Small commands ----

// One command per dialect, in the table's order: a row added to the table
// has its command, while the range has room.
static_assert(kAsmDialects <= cmd::AsmLast - cmd::AsmFirst + 1, "a command for every dialect");

// The command table passes on only identifiers with a row in the dialect table, so the offset is a
// valid index for asmDialect(). The setting is stored before announce(), so windows that react to
// it read the new dialect.
void Editor::selectAssembler(int id) {
    st.settings.output.custom.AsmType = id - cmd::AsmFirst;
    ui.setStatus(0, asmDialect(st.settings.output.custom.AsmType).status);
    announce(change::Settings);
}

void Editor::about() { ui.showMessage(text::kAbout, text::kAboutCaption); }

void Editor::keysAndMouse() { ui.showText(keysAndMouseText(), text::kKeysCaption); }

void Editor::manualPages() { ui.showMessage(text::kManualPages, text::kManualCaption); }

// Only asks the window to close; the decision is left to the close request, which goes through
// mayClose().
void Editor::quit() { ui.requestClose(); }

// ---- Cursor modes ----

void Editor::setCursorMode(int mode) {
    // A reference into the settings, so the assignment below changes the stored mode that
    // commandState() and the other mode functions read.
    int& current = st.settings.view.Cursor_Mode;
    // Another tool ends a shape in progress and the paste ghost.
    if (graphicTool) graphicTool->cancel();
    // The old tool is cancelled and its overlay removed before the mode changes, because
    // chooseGraphicTool() below puts another tool in its place.
    hideOverlay();
    // A mode outside the table becomes 0, which keeps the kCursorModes lookups below within
    // bounds.
    current = (mode >= 0 && mode < kCursorModeCount) ? mode : 0;
    st.leftTool = kCursorModes[current].left;
    st.rightTool = kCursorModes[current].right;
    chooseGraphicTool(current);
    ui.setPointerShape(kCursorModes[current].shape);
    // Comes last, since the legend is read from the tool just chosen.
    showLegend();
}

// Without a tool, field 0 keeps the text it had.
void Editor::showLegend() {
    if (noticeHeld) return;  // a start-up report stays until dismissed
    if (graphicTool) ui.setStatus(0, graphicTool->legend());
}

// Steps 0, 1, 2 and back to 0. From a paste, fill or shape mode it goes to 0 as well.
void Editor::cycleCursorMode() {
    const int mode = st.settings.view.Cursor_Mode;
    setCursorMode(mode == 0 ? 1 : mode == 1 ? 2 : 0);
}

// Paste, Fill and Textured Fill: a second use of the same command leaves the
// mode as Cancel does; otherwise the mode is entered and a mode of 0-2 is
// remembered for Cancel (from one paste or fill mode straight to another
// keeps the older one).
void Editor::toggleToolMode(Tool tool, int mode) {
    // The left button's tool tells whether the mode is already on, so the same command acts as a
    // switch.
    if (st.leftTool == tool) {
        leaveToolMode();
        return;
    }
    // Shape modes, from kFirstShapeMode up, are remembered too. Going from mode 1 to Paste stores
    // 1; going on from Paste to Fill stores nothing, so leaving Fill still returns to 1. This must
    // run before setCursorMode(), which overwrites the mode read here.
    const int current = st.settings.view.Cursor_Mode;
    if ((current >= 0 && current <= 2) || current >= kFirstShapeMode)
        st.previousCursorMode = current;
    setCursorMode(mode);
}
