// Editor construction, the command table, colour selectors, cursor modes and
// the small commands.
#include "app/Editor.h"

#include "app/CommandIds.h"
#include "app/MenuModel.h"
#include "app/Version.h"
#include "canvas/Palette.h"

const char* const kLimitMessage = "Can't open more than 12 graphics";

namespace {

const char* const kProgramCaption = "Tilmora";

struct CommandEntry {
    int first;
    int last;
    void (*run)(Editor&, int id);
};

// Every command identifier the editor answers, in one place.
const CommandEntry kCommands[] = {
    {cmd::New, cmd::New, [](Editor& e, int) { e.newGraphic(); }},
    {cmd::Load, cmd::Load, [](Editor& e, int) { e.load(); }},
    {cmd::Import, cmd::Import, [](Editor& e, int) { e.importImage(); }},
    {cmd::Close, cmd::Close, [](Editor& e, int) { e.closeGraphic(); }},
    {cmd::Rename, cmd::Rename, [](Editor& e, int) { e.rename(); }},
    {cmd::FastSave, cmd::FastSave, [](Editor& e, int) { e.fastSave(); }},
    {cmd::Save, cmd::Save, [](Editor& e, int) { e.save(); }},
    {cmd::AsmFirst, cmd::AsmLast, [](Editor& e, int id) { e.selectAssembler(id); }},
    {cmd::Quit, cmd::Quit, [](Editor& e, int) { e.quit(); }},
    {cmd::GraphicFirst, cmd::GraphicLast, [](Editor& e, int id) { e.selectGraphic(id); }},
    {cmd::Undo, cmd::Undo, [](Editor& e, int) { e.undo(); }},
    {cmd::Redo, cmd::Redo, [](Editor& e, int) { e.redo(); }},
    {cmd::InsertNextFrame, cmd::InsertNextFrame, [](Editor& e, int) { e.insertNextFrame(); }},
    {cmd::InsertPreviousFrame, cmd::InsertPreviousFrame,
     [](Editor& e, int) { e.insertPreviousFrame(); }},
    {cmd::MoveFrame, cmd::MoveFrame, [](Editor& e, int) { e.moveFrame(); }},
    {cmd::RemoveFrame, cmd::RemoveFrame, [](Editor& e, int) { e.removeFrame(); }},
    {cmd::PreviousFrame, cmd::PreviousFrame, [](Editor& e, int) { e.selectPreviousFrame(); }},
    {cmd::NextFrame, cmd::NextFrame, [](Editor& e, int) { e.selectNextFrame(); }},
    {cmd::SelectFrame, cmd::SelectFrame, [](Editor& e, int) { e.selectFrameNumber(); }},
    {cmd::PixelGrid, cmd::PixelGrid, [](Editor& e, int) { e.togglePixelGrid(); }},
    {cmd::CharGrid, cmd::CharGrid, [](Editor& e, int) { e.toggleCharGrid(); }},
    {cmd::ZoomFirst, cmd::ZoomLast, [](Editor& e, int id) { e.setZoom(id); }},
    {cmd::ZoomIn, cmd::ZoomIn, [](Editor& e, int) { e.zoomIn(); }},
    {cmd::ZoomOut, cmd::ZoomOut, [](Editor& e, int) { e.zoomOut(); }},
    {cmd::AutoZoom, cmd::AutoZoom, [](Editor& e, int) { e.toggleAutoZoom(); }},
    {cmd::About, cmd::About, [](Editor& e, int) { e.about(); }},
    {cmd::CursorMode, cmd::CursorMode, [](Editor& e, int) { e.cycleCursorMode(); }},
    {cmd::InkFirst, cmd::ColourLast, [](Editor& e, int id) { e.colourButton(id); }},
    {cmd::ExportData, cmd::ExportData, [](Editor& e, int) { e.exportData(); }},
    {cmd::ExportImage, cmd::ExportImage, [](Editor& e, int) { e.exportImage(); }},
    {cmd::OutputOptions, cmd::OutputOptions, [](Editor& e, int) { e.outputOptions(); }},
    {cmd::Copy, cmd::Copy, [](Editor& e, int) { e.copy(); }},
    {cmd::Paste, cmd::Paste, [](Editor& e, int) { e.pasteMode(); }},
    {cmd::Fill, cmd::Fill, [](Editor& e, int) { e.fillMode(); }},
    {cmd::TexturedFill, cmd::TexturedFill, [](Editor& e, int) { e.texturedFillMode(); }},
    {cmd::Invert, cmd::Invert, [](Editor& e, int) { e.invert(); }},
    {cmd::FlipX, cmd::FlipX, [](Editor& e, int) { e.flipX(); }},
    {cmd::FlipY, cmd::FlipY, [](Editor& e, int) { e.flipY(); }},
    {cmd::MoveLeft, cmd::MoveLeft, [](Editor& e, int) { e.moveLeft(); }},
    {cmd::MoveRight, cmd::MoveRight, [](Editor& e, int) { e.moveRight(); }},
    {cmd::MoveUp, cmd::MoveUp, [](Editor& e, int) { e.moveUp(); }},
    {cmd::MoveDown, cmd::MoveDown, [](Editor& e, int) { e.moveDown(); }},
    {cmd::RotateClockwise, cmd::RotateClockwise, [](Editor& e, int) { e.rotateClockwise(); }},
    {cmd::RotateAnticlockwise, cmd::RotateAnticlockwise,
     [](Editor& e, int) { e.rotateAnticlockwise(); }},
    {cmd::EffectsOptions, cmd::EffectsOptions, [](Editor& e, int) { e.effectsOptions(); }},
    {cmd::UseMask, cmd::UseMask, [](Editor& e, int) { e.toggleUseMask(); }},
    {cmd::ViewMask, cmd::ViewMask, [](Editor& e, int) { e.toggleViewMask(); }},
    {cmd::AutoMask, cmd::AutoMask, [](Editor& e, int) { e.autoMask(); }},
    {cmd::Erase, cmd::Erase, [](Editor& e, int) { e.erase(); }},
};

struct SelectorInfo {
    int base;
    int Settings::*field;
};

SelectorInfo selectorInfo(Selector s) {
    switch (s) {
        case Selector::Ink: return {cmd::InkFirst, &Settings::Ink};
        case Selector::Paper: return {cmd::PaperFirst, &Settings::Paper};
        case Selector::Bright: return {cmd::BrightFirst, &Settings::Bright};
        case Selector::Flash: break;
    }
    return {cmd::FlashFirst, &Settings::Flash};
}

const char* const kAssemblerStatus[8] = {
    "Generic assembler, dec",         "TASM, dec",
    "The E-Z80 Way",                  "tniASM, dec",
    "Generic assembler, hex using $", "Generic assembler, hex using 0x",
    "TASM, hex",                      "tniASM, hex",
};

}  // namespace

Editor::Editor(EditorUi& userInterface, const Settings& settings, bool settingsLoaded)
    : Settings(settings), ui(userInterface) {
    previousCursorMode = Cursor_Mode;
    switch (Cursor_Mode) {
        case 1: leftTool = ToolTogglePixel; rightTool = ToolZone; break;
        case 2: leftTool = ToolSetAttributes; rightTool = ToolGetAttributes; break;
        default: leftTool = ToolSetPixel; rightTool = ToolResetPixel; break;
    }
    deriveEffectFlags();
    startupStatus = settingsLoaded ? kProgramCaption : kSettingsFailedMessage;
}

Editor::~Editor() = default;

// Which planes the effects and Erase change, from Eff_pixattr.
void Editor::deriveEffectFlags() {
    pixelsAffected = Eff_pixattr == 2 ? 0 : 1;
    attributesAffected = Eff_pixattr == 1 ? 0 : 1;
}

void Editor::syncWindow() {
    ui.setStatus(0, startupStatus);
    for (int i = 0; i < kZoomSteps; ++i) ui.checkMenuItem(cmd::ZoomFirst + i, i == Zoom);
    ui.checkMenuItem(cmd::PixelGrid, Pixel_grid);
    ui.checkMenuItem(cmd::CharGrid, Character_grid);
    ui.checkMenuItem(cmd::AutoZoom, AutoZoom);
    for (int i = 0; i < 8; ++i) ui.checkMenuItem(cmd::AsmFirst + i, i == AsmType);
    ui.checkMenuItem(cmd::UseMask, false);
    ui.checkMenuItem(cmd::ViewMask, false);
    ui.enableTool(cmd::ZoomIn, Zoom != kMaxZoom);
    ui.enableTool(cmd::ZoomOut, Zoom != 0);
    for (Selector s : {Selector::Ink, Selector::Paper, Selector::Bright, Selector::Flash}) {
        const SelectorInfo info = selectorInfo(s);
        const int count = (s == Selector::Ink || s == Selector::Paper) ? 9 : 3;
        for (int v = 0; v < count; ++v) ui.enableColourButton(info.base + v, v != this->*info.field);
    }
    if (documentCount == 0) ui.setTitle(kProgramTitle);
}

bool Editor::command(int id) {
    for (const CommandEntry& c : kCommands)
        if (id >= c.first && id <= c.last) {
            c.run(*this, id);
            return true;
        }
    return false;
}

// ---- Colour selectors ----

void Editor::selectColour(Selector selector, int value) {
    const SelectorInfo info = selectorInfo(selector);
    int& field = this->*info.field;
    ui.enableColourButton(info.base + field, true);
    field = value;
    ui.enableColourButton(info.base + field, false);
}

void Editor::colourButton(int id) {
    if (id >= cmd::FlashFirst) selectColour(Selector::Flash, id - cmd::FlashFirst);
    else if (id >= cmd::BrightFirst) selectColour(Selector::Bright, id - cmd::BrightFirst);
    else if (id >= cmd::PaperFirst) selectColour(Selector::Paper, id - cmd::PaperFirst);
    else selectColour(Selector::Ink, id - cmd::InkFirst);
}

// ---- Small commands ----

void Editor::selectAssembler(int id) {
    for (int other = cmd::AsmFirst; other <= cmd::AsmLast; ++other)
        if (other != id) ui.checkMenuItem(other, false);
    AsmType = id - cmd::AsmFirst;
    ui.checkMenuItem(id, true);
    ui.setStatus(0, kAssemblerStatus[AsmType]);
}

void Editor::about() {
    ui.showMessage("Tilmora - version " TILMORA_VERSION_TEXT "\nWritten by the Tilmora developers",
                   "About Tilmora");
}

// ---- Cursor modes ----

void Editor::setCursorMode(int mode) {
    static const int tools[6][2] = {
        {ToolSetPixel, ToolResetPixel}, {ToolTogglePixel, ToolZone},
        {ToolSetAttributes, ToolGetAttributes}, {ToolPaste, ToolCancel},
        {ToolFill, ToolCancel}, {ToolPatternFill, ToolCancel},
    };
    Cursor_Mode = (mode >= 0 && mode < 6) ? mode : 0;
    leftTool = tools[Cursor_Mode][0];
    rightTool = tools[Cursor_Mode][1];
    showLegend();
}

void Editor::showLegend(bool fromPointer) {
    static const char* const zoneLegends[3] = {"Toggle Pixel/Select zone",
                                               "Toggle Pixel/Close selection",
                                               "Toggle Pixel/Discard selection"};
    const char* legend = "Set Pixel/Reset Pixel";
    switch (Cursor_Mode) {
        case 1: legend = zoneLegends[selectionState >= 0 && selectionState < 3 ? selectionState : 0]; break;
        case 2:
            legend = maskInUseAndViewed() ? "Toggle mask/Toggle graphic"
                                          : "Set Attributes/Get Attributes";
            break;
        case 3: legend = "Paste/Cancel paste"; break;
        case 4: legend = "Fill/Cancel fill"; break;
        case 5: legend = fromPointer ? "Pattern Fill/Cancel fill" : "Pattern fill/Cancel fill"; break;
        default: break;
    }
    ui.setStatus(0, legend);
}

void Editor::cycleCursorMode() {
    setCursorMode(Cursor_Mode == 0 ? 1 : Cursor_Mode == 1 ? 2 : 0);
}
