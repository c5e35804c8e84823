// Export Image: the current frame as the user sees it at scale 1 (the zone's
// highlight included) written to an image file whose format the extension picks.
#include "app/Editor.h"
#include "app/Texts.h"
#include "canvas/Render.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/GraphicFiles.h"

void Editor::exportImage() {
    if (!haveGraphic()) return;
    st.lastToolX = -1;
    DirectorySettings& d = st.settings.directories;
    const auto path =
        ui.askSavePath(text::kExportImageMessage, d.ExportImagePath, st.currentDocument->name,
                       dialogFilter(kExportImageDialog, "png"), true);
    if (!path) return;
    if (d.RememberExportImagePath) d.ExportImagePath = directoryPart(*path);

    const Layer* frame = st.currentDocument->frame(st.currentFrame);
    if (!codec || !frame || !codec->save(*path, renderPreview(*frame, false, zoneHighlight(), 1)))
        ui.showMessage(text::kSavingPrefix + *path + text::kFailedSuffix, kFileWarningCaption);
}
