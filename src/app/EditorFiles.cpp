// The file commands: Load, Import, Save, Fast Save, files named on the
// command line and files dropped on the window.
#include "app/CommandIds.h"
#include "app/Editor.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"

namespace {

const char* const kLoadFilter =
    "Any Tilmora file (*.tlm; *.scr)|*.tlm;*.scr|Tilmora graphic format (*.tlm)|*.tlm|"
    "SCReen memory snapshot (*.scr)|*.scr";
const char* const kImportFilter =
    "Any image|*.bmp;*.gif;*.jpg;*.png;*.pcx;*.tif;*.iff;*.xpm|BMP - Windows Bitmap|*.bmp|"
    "GIF - Compuserve Graphic Interchange Format|*.gif|JPG - Joint Picture Experts Group|*.jpg|"
    "PNG - Portable Network Graphic|*.png|PCX - Zsoft Paintbrush|*.pcx|"
    "TIF - Tagged Image File Format|*.tif|IFF - Amiga Interchange File Format|*.iff|"
    "XPM - X-Bitmap|*.xpm";
const char* const kScreenFirstFilter =
    "SCReen memory snapshot (*.scr)|*.scr|Tilmora graphic format (*.tlm)|*.tlm";
const char* const kNativeFilter = "Tilmora graphic format (*.tlm)|*.tlm";
const char* const kSaveMessage = "Choose a file name to save";

}  // namespace

std::unique_ptr<Document> Editor::loadDocument(const std::string& path) {
    LoadResult result = loadGraphic(path, ui.imageCodec());
    if (!result.document) {
        if (!result.error.empty()) ui.showMessage(result.error, kFileWarningCaption);
        return nullptr;
    }
    return std::move(result.document);
}

// Load and Import differ only in their dialog and remembered directory.
void Editor::openWithDialog(const char* message, std::string& directory, bool remember,
                            const char* filter) {
    if (documentCount >= kMaxGraphics) {
        ui.showMessage(kLimitMessage, "Tilmora");
        return;
    }
    const auto path = ui.askOpenPath(message, directory, filter);
    if (!path) return;
    lastToolX = -1;
    if (remember) directory = directoryPart(*path);
    auto document = loadDocument(*path);
    if (!document) return;
    registerGraphic(std::move(document));
    showCurrentGraphic(true, true);
}

void Editor::load() {
    openWithDialog("Select a graphic file", OpenFilePath, RememberOpenFilePath, kLoadFilter);
}

void Editor::importImage() {
    openWithDialog("Select an image file", ImportImagePath, RememberImportImagePath,
                   kImportFilter);
}

// Writes the current graphic; a failure is reported and leaves the graphic
// modified, with its old name and path.
bool Editor::saveTo(const std::string& path) {
    const std::string error = saveGraphic(*currentDocument, path);
    if (!error.empty()) {
        ui.showMessage(error, kFileWarningCaption);
        return false;
    }
    currentDocument->path = path;
    return true;
}

void Editor::save() {
    if (!haveGraphic()) return;
    lastToolX = -1;
    const Layer& first = *currentDocument->firstFrame;
    const bool screenSized = first.width == 256 && first.height == 192;
    const auto path = ui.askSavePath(kSaveMessage, SavePath, currentDocument->name,
                                     screenSized ? kScreenFirstFilter : kNativeFilter, true);
    if (!path) return;
    if (RememberSavePath) SavePath = directoryPart(*path);
    if (!saveTo(*path)) return;
    updateTitle();
    relabelCurrentEntry();
}

void Editor::fastSave() {
    if (!haveGraphic()) return;
    lastToolX = -1;
    if (!currentDocument->path.empty()) {
        const std::string path = currentDocument->path;
        if (saveTo(path) && Save_showdialog == 1) ui.showMessage(path + " saved", "Tilmora");
        return;
    }
    const auto path =
        ui.askSavePath(kSaveMessage, SavePath, currentDocument->name, kNativeFilter, true);
    if (!path) return;
    if (RememberSavePath) SavePath = directoryPart(*path);
    if (!saveTo(*path)) return;
    updateTitle();
    relabelCurrentEntry();
}

// Opens each file in turn until the limit; the last one opened is shown.
void Editor::openFiles(const std::vector<std::string>& paths) {
    bool opened = false;
    for (const std::string& path : paths) {
        if (documentCount >= kMaxGraphics) {
            ui.showMessage(kLimitMessage, "Tilmora");
            break;
        }
        auto document = loadDocument(path);
        if (!document) continue;
        registerGraphic(std::move(document));
        prepareOpened();
        opened = true;
    }
    if (opened) showCurrentGraphic(true, true);
}

void Editor::openCommandLine(const std::vector<std::string>& paths) { openFiles(paths); }

void Editor::openDroppedFiles(const std::vector<std::string>& paths) { openFiles(paths); }
