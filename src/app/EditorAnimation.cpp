// The animation preview window and Export Animation: every frame of the
// current graphic in order, as an animated GIF or as a sprite sheet.
#include "anim/AnimationFiles.h"
#include "app/Editor.h"
#include "app/Texts.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/LoadResult.h"

const Document* Editor::animatedDocument() const {
    return haveGraphic() && !mapShown() ? st.currentDocument : nullptr;
}

void Editor::previewAnimation() {
    if (!haveGraphic()) return;
    ui.openAnimationPreview();
    ui.animationChanged();
}

void Editor::exportAnimation() {
    if (!haveGraphic() || !st.currentDocument) return;
    st.lastToolX = -1;
    DirectorySettings& d = st.settings.directories;
    const auto path = ui.askSavePath(text::kExportAnimationMessage, d.ExportImagePath,
                                     st.currentDocument->name, text::kExportAnimationFilter, true);
    if (!path) return;
    if (d.RememberExportImagePath) d.ExportImagePath = directoryPart(*path);

    // As the preview plays it (or last played it); until the preview changes
    // them, at 8 ticks a frame (6.25 frames a second), each pixel one pixel,
    // looping. The sprite shown over the ground through its mask asks for
    // the mask's background to be transparent.
    const PlaybackSettings playback = st.playback.value_or(PlaybackSettings{});
    const Document& document = *st.currentDocument;
    AnimationOutput output;
    output.ticksPerFrame = playback.ticksPerFrame;
    output.zoom = playback.zoom;
    output.order = playback.order;
    output.transparent = playback.view == MaskView::OverGround && document.layerCount == 2;
    const FileType* type = fileTypeOf(*path);
    const bool saved = type && type->writer == FileWriter::Picture
                           ? writeSpriteSheet(codec, *path, document, output)
                           : writeAnimationGif(codec, *path, document, output);
    if (!saved)
        ui.showMessage(text::kSavingPrefix + *path + text::kFailedSuffix, kFileWarningCaption);
}
