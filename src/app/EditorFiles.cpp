// The file commands: Load, Import, Save, Fast Save, files named on the
// command line and files dropped on the window.
#include "app/CommandIds.h"
#include "app/Editor.h"
#include "app/Texts.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/GraphicFiles.h"
#include "map/TiledRead.h"

std::unique_ptr<Document> Editor::loadDocument(const std::string& path) {
    // A picture opened in the window (Load, Recent files, the command line,
    // a drop) goes through the Import dialog, the last settings chosen, so
    // that nothing is fitted or cut without the user seeing how.
    if (isPicturePath(path)) return importPicture(path, true);
    LoadResult result = loadGraphic(path, codec);
    if (!result.document) {
        if (!result.error.empty()) ui.showMessage(result.error, kFileWarningCaption);
        return nullptr;
    }
    if (!result.notice.empty()) ui.showMessage(result.notice, kFileWarningCaption);
    return std::move(result.document);
}

// Load and Import differ only in their dialog and remembered directory; a
// picture chosen by Import goes through the Import dialog.
void Editor::openWithDialog(const char* message, std::string& directory, bool remember,
                            const std::string& filter, bool importing) {
    if (refuseAnotherGraphic()) return;
    const auto path = ui.askOpenPath(message, directory, filter);
    if (!path) return;
    st.lastToolX = -1;
    if (remember) directory = directoryPart(*path);
    if (isMapFileName(*path) && !importing) {
        openMapFile(*path);
        return;
    }
    const bool picture = isPicturePath(*path);
    auto document = picture && importing ? importPicture(*path, true) : loadDocument(*path);
    if (!document) return;
    registerGraphic(std::move(document));
    showCurrentGraphic(true, true);
    rememberRecent(*path);
}

void Editor::load() {
    DirectorySettings& d = st.settings.directories;
    openWithDialog(text::kLoadMessage, d.OpenFilePath, d.RememberOpenFilePath,
                   dialogFilter(kOpenDialog));
}

void Editor::importImage() {
    DirectorySettings& d = st.settings.directories;
    openWithDialog(text::kImportMessage, d.ImportImagePath, d.RememberImportImagePath,
                   dialogFilter(kImportDialog), true);
}

// Writes the current graphic; a failure is reported and leaves the graphic
// modified, with its old name and path. A snapshot keeps frame 1 only and no
// mask: the user is asked first, and the graphic stays modified after, since
// what is on disk is not all of it.
bool Editor::saveTo(const std::string& path) {
    Document& document = *st.currentDocument;
    const bool partial =
        isScreenPath(path) && (document.frameCount > 1 || document.layerCount == 2);
    if (partial && !ui.confirm(text::kSnapshotLoses, text::kWarning)) return false;
    const std::string error = saveGraphic(document, path);
    if (!error.empty()) {
        ui.showMessage(error, kFileWarningCaption);
        return false;
    }
    document.path = path;
    document.pathIsOwn = true;
    // saveGraphic marked the graphic saved; a screen of a graphic with more
    // is not all of it.
    if (partial) document.markNeverSaved();
    updateTitle();
    announce(change::Content);  // a graphic saved takes the file's name
    rememberRecent(path);
    return true;
}

// Asks for a file name and saves there; the graphic takes the name. False
// when cancelled or failed.
bool Editor::saveWithDialog(const std::string& filter) {
    DirectorySettings& d = st.settings.directories;
    const auto path =
        ui.askSavePath(text::kSaveMessage, d.SavePath, st.currentDocument->name, filter, true);
    if (!path) return false;
    if (d.RememberSavePath) d.SavePath = directoryPart(*path);
    if (!saveTo(*path)) return false;
    updateTitle();
    relabelCurrentEntry();
    return true;
}

// The Save dialog's file types for the current graphic, the likeliest first.
std::string Editor::saveFilter() const {
    const Document& document = *st.currentDocument;
    const Layer& first = *document.firstFrame;
    const bool screenSized = first.width == 256 && first.height == 192;
    const bool onlyAScreen = document.frameCount == 1 && document.layerCount == 1;
    return ::saveFilter(screenSized, onlyAScreen);
}

void Editor::save() {
    if (!haveGraphic()) return;
    st.lastToolX = -1;
    if (mapShown()) {
        saveMapWithDialog();
        return;
    }
    saveWithDialog(saveFilter());
}

bool Editor::saveBeforeClosing() {
    st.lastToolX = -1;
    const Document& document = *st.currentDocument;
    if (document.isMap()) {
        if (!document.path.empty() && document.pathIsOwn) return saveMapTo(document.path);
        return saveMapWithDialog();
    }
    if (!document.path.empty() && document.pathIsOwn) return saveTo(document.path);
    return saveWithDialog(saveFilter());
}

void Editor::fastSave() {
    if (!haveGraphic()) return;
    st.lastToolX = -1;
    if (mapShown()) {
        if (st.currentDocument->path.empty() || !st.currentDocument->pathIsOwn)
            saveMapWithDialog();
        else if (saveMapTo(st.currentDocument->path) && st.settings.warnings.Save_showdialog)
            ui.showMessage(st.currentDocument->path + text::kSavedSuffix, text::kProgram);
        return;
    }
    if (st.currentDocument->path.empty()) {
        saveWithDialog(::saveFilter(false, false));
        return;
    }
    const std::string path = st.currentDocument->path;
    // The path an imported picture suggested may be another graphic's file.
    if (!st.currentDocument->pathIsOwn && fileExists(path) &&
        !ui.confirm(path + text::kReplaceSuffix, text::kWarning))
        return;
    if (saveTo(path) && st.settings.warnings.Save_showdialog)
        ui.showMessage(path + text::kSavedSuffix, text::kProgram);
}

// Opens each file in turn until the limit; the last one opened is shown.
void Editor::openFiles(const std::vector<std::string>& paths) {
    bool opened = false;
    for (const std::string& path : paths) {
        if (refuseAnotherGraphic()) break;
        if (isMapFileName(path)) {
            // A map opens with its tile set, and is shown at once.
            openMapFile(path);
            opened = false;
            continue;
        }
        auto document = loadDocument(path);
        if (!document) continue;
        registerGraphic(std::move(document));
        rememberRecent(path);
        opened = true;
    }
    if (opened) showCurrentGraphic(true, true);
}

void Editor::openCommandLine(const std::vector<std::string>& paths) { openFiles(paths); }

void Editor::openDroppedFiles(const std::vector<std::string>& paths) { openFiles(paths); }
