// The frame strip under the canvas: which pictures it shows, and a click on
// one of them.
#include "anim/FrameRender.h"
#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Render.h"

void Editor::updateFrameStrip() {
    // Every change of graphic or frames passes here: the preview follows.
    ui.animationChanged();
    keepShownPreviews();
    FrameStripView view;
    view.shown = st.settings.view.Frame_strip;
    if (!view.shown || !haveGraphic() || !st.currentDocument || !st.currentLayer || mapShown()) {
        stripPictures.clear();
        ui.showFrameStrip(view);
        return;
    }
    view.scale = frameStripScale(st.graphicHeight);
    view.current = st.currentFrame - 1;
    stripPictures.clear();
    stripPictures.reserve(static_cast<std::size_t>(st.frameCount));
    // The current frame's picture shows the zone, and every change of its
    // pixels or of the zone is drawn into it (refreshStripPicture).
    for (const Layer* frame = st.currentDocument->firstFrame.get(); frame;
         frame = frame->next.get())
        stripPictures.push_back(std::make_shared<Pixmap>(
            frame == st.currentLayer
                ? renderPreview(*frame, false, stripView(), view.scale)
                : renderFrame(*frame, st.useMask ? MaskView::OverGround : MaskView::Graphic, false,
                              view.scale)));
    view.pictures.assign(stripPictures.begin(), stripPictures.end());
    ui.showFrameStrip(view);
}

// The strip's picture of the frame on show: the zone, and with Use mask on
// the masked-off pixels as transparency, as on the canvas.
RenderView Editor::stripView() const {
    RenderView shown = zoneOnly(zoneHighlight());
    shown.showTransparency = st.useMask;
    return shown;
}

void Editor::toggleFrameStrip() {
    bool& shown = st.settings.view.Frame_strip;
    shown = !shown;
    updateFrameStrip();
}

void Editor::selectFrameFromStrip(int index) {
    if (!haveGraphic() || index < 0 || index >= st.frameCount) return;
    if (index + 1 == st.currentFrame) return;
    st.currentFrame = index + 1;
    finishFrameChange();
}
