// Importing a picture: decoded once, then cut or scaled and fitted with the
// import settings, shown first in the Import dialog when the Import command
// asked for it. The same core steps serve the dialog's preview and
// tilmora-export, so all three give the same graphic for the same settings.
#include "app/Editor.h"
#include "app/ImportPreferences.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"
#include "files/ImportPreview.h"
#include "files/Progress.h"

namespace {
constexpr const char* kImportCaption = "Import";
}

std::unique_ptr<Document> Editor::importPicture(const std::string& path, bool withDialog) {
    if (!fileExists(path)) {
        ui.showMessage(path + " doesn't exist!", kFileWarningCaption);
        return nullptr;
    }
    // The dialog may cut a sheet from the whole picture; without it a picture
    // is scaled where it is decoded, unless it is to be cut. A picture too
    // large to travel whole (a big photograph) comes scaled to the dialog.
    if (const std::string problem = pictureFileProblem(path); !problem.empty()) {
        ui.showMessage(problem, kFileWarningCaption);
        return nullptr;
    }
    ImportSettings settings = importSettingsOf(st.settings.import);
    const bool whole = !withDialog && settings.sheet.kind == SheetCut::Kind::None;
    std::vector<RgbaImage> decoded;
    // A large picture takes a while to decode and fit: once that lasts, the
    // window shows how far it is, and the user may stop it.
    auto progress = std::make_unique<DelayedProgress>(ui.progressDisplay());
    progress->report(ProgressStep::Decode, 0.0);
    if (codec) codec->reportTo(progress.get());
    const bool read =
        codec && (whole ? codec->loadPicturesForImport(path, decoded)
                        : codec->loadPictures(path, decoded) ||
                              (withDialog && !progress->stopped() &&
                               codec->loadPicturesForImport(path, decoded)));
    if (codec) codec->reportTo(nullptr);
    if (progress->stopped() || !progress->report(ProgressStep::Decode, 1.0)) return nullptr;
    if (!read || decoded.empty()) {
        progress.reset();
        ui.showMessage(undecodedText(path, codec), kFileWarningCaption);
        return nullptr;
    }
    ImportPreview preview(path, std::move(decoded), codec);
    preview.update(settings, progress.get());
    if (progress->stopped()) return nullptr;
    progress.reset();  // closed before the dialog opens
    if (withDialog) {
        if (!ui.editImportSettings(preview, settings)) return nullptr;
        storeImportSettings(settings, st.settings.import);
        progress = std::make_unique<DelayedProgress>(ui.progressDisplay());
        preview.update(settings, progress.get());
        if (progress->stopped()) return nullptr;
        progress.reset();
    }
    if (!preview.error().empty()) {
        ui.showMessage(preview.error(), kFileWarningCaption);
        return nullptr;
    }
    const int kept = preview.framesKept(), found = preview.framesFound();
    if (kept < found && !ui.confirm(framesFitQuestion(kept, found), kImportCaption))
        return nullptr;
    // A picture is not a graphic file: until it is saved, nothing holds
    // the graphic it became.
    std::unique_ptr<Document> document = preview.takeGraphic();
    if (document) document->markNeverSaved();
    return document;
}
