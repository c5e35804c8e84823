// Export Image: the current frame as the user sees it at scale 1 (the zone's
// highlight included) written to an image file whose format the extension picks.
#include "app/Editor.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"

namespace {

const char* const kExportImageFilter =
    "PNG - Portable Network Graphic|*.png|BMP - Windows Bitmap|*.bmp|"
    "JPG - Joint Picture Experts Group|*.jpg|PCX - Zsoft Paintbrush|*.pcx|"
    "TIF - Tagged Image File Format|*.tif|XPM - X-Bitmap|*.xpm";

}  // namespace

void Editor::exportImage() {
    if (!haveGraphic()) return;
    lastToolX = -1;
    const auto path = ui.askSavePath("Choose name and image format to save", ExportImagePath,
                                     currentDocument->name, kExportImageFilter, true);
    if (!path) return;
    if (RememberExportImagePath) ExportImagePath = directoryPart(*path);

    const Layer* frame = currentDocument->frame(currentFrame);
    const ImageCodec* codec = ui.imageCodec();
    if (!codec || !frame || !frame->previews[0] || !codec->save(*path, *frame->previews[0]))
        ui.showMessage("Saving " + *path + " failed!", kFileWarningCaption);
}
