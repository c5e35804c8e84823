// The frame strip under the canvas: which pictures it shows, and a click on
// one of them.
#include "anim/FrameRender.h"
#include "app/CommandIds.h"
#include "app/Editor.h"

void Editor::updateFrameStrip() {
    // Every change of graphic or frames passes here: the preview follows.
    ui.animationChanged();
    keepShownPreviews();
    FrameStripView view;
    view.shown = st.settings.view.Frame_strip;
    if (!view.shown || !haveGraphic() || !st.currentDocument || !st.currentLayer) {
        stripPictures.clear();
        ui.showFrameStrip(view);
        return;
    }
    view.scale = frameStripScale(st.graphicHeight);
    view.current = st.currentFrame - 1;
    stripPictures.clear();
    stripPictures.reserve(static_cast<std::size_t>(st.frameCount));
    for (const Layer* frame = st.currentDocument->firstFrame.get(); frame;
         frame = frame->next.get()) {
        const Pixmap* preview =
            frame == st.currentLayer ? frame->previews[view.scale - 1].get() : nullptr;
        if (preview) {
            stripPictures.emplace_back(0, 0);  // keeps the indexes in step
            view.pictures.push_back(preview);
        } else {
            stripPictures.push_back(renderFrame(*frame, MaskView::Graphic, false, view.scale));
            view.pictures.push_back(nullptr);  // filled in below, once the vector stops moving
        }
    }
    for (std::size_t i = 0; i < view.pictures.size(); ++i)
        if (!view.pictures[i]) view.pictures[i] = &stripPictures[i];
    ui.showFrameStrip(view);
}

void Editor::toggleFrameStrip() {
    bool& shown = st.settings.view.Frame_strip;
    shown = !shown;
    ui.checkMenuItem(cmd::FrameStrip, shown);
    updateFrameStrip();
}

void Editor::selectFrameFromStrip(int index) {
    if (!haveGraphic() || index < 0 || index >= st.frameCount) return;
    if (index + 1 == st.currentFrame) return;
    st.currentFrame = index + 1;
    finishFrameChange();
}
