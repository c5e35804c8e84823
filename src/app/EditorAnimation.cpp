// The animation preview window and Export Animation: every frame of the
// current graphic in order, as an animated GIF or as a sprite sheet.
#include "anim/SpriteSheet.h"
#include "app/Editor.h"
#include "app/Texts.h"
#include "files/FileNames.h"
#include "files/LoadResult.h"

const Document* Editor::animatedDocument() const {
    return haveGraphic() ? st.currentDocument : nullptr;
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

    // As the preview plays it when it is open; else at 8 ticks a frame (6.25
    // frames a second), each pixel one pixel, looping. A preview showing the
    // sprite over the ground through its mask asks for the mask's background
    // to be transparent.
    const PlaybackSettings playback = ui.animationPlayback().value_or(PlaybackSettings{});
    const Document& document = *st.currentDocument;
    const bool keyed = playback.view == MaskView::OverGround && document.layerCount == 2;
    const std::optional<Rgb> key = keyed ? std::optional<Rgb>(kTransparentKey) : std::nullopt;
    bool saved = false;
    if (codec && upperExtension(*path) == "PNG") {
        const Pixmap sheet = renderSheet(document, 0, playback.zoom, key);
        saved = key ? codec->saveKeyed(*path, sheet, *key) : codec->save(*path, sheet);
    } else if (codec) {
        const auto steps =
            renderAnimationSteps(document, playback.ticksPerFrame, playback.zoom, playback.order,
                                 keyed ? MaskView::OverGround : MaskView::Graphic, key);
        saved = codec->saveAnimation(*path, steps, frameMilliseconds(playback.ticksPerFrame), key);
    }
    if (!saved)
        ui.showMessage(text::kSavingPrefix + *path + text::kFailedSuffix, kFileWarningCaption);
}
