// The mask commands: Use mask, View mask and Auto mask.
#include "app/CommandIds.h"
#include "app/Editor.h"
#include "effects/AutoMask.h"

void Editor::toggleUseMask() {
    if (!haveGraphic() || !st.currentLayer) {
        st.useMask = false;
        return;
    }
    Edit edit(*this, EditFrames);
    if (!st.useMask) {
        st.useMask = true;
        st.currentDocument->layerCount = 2;
        // Every frame gets its mask plane. A frame that kept its mask from
        // before has its mask view drawn anew when shown: it shows the
        // graphic's pixels, which may have changed while the mask was off.
        for (Layer* frame = st.currentDocument->firstFrame.get(); frame; frame = frame->next.get())
            if (!frame->mask) frame->mask = makeLayer(st.graphicWidth, st.graphicHeight);
        refreshPreviews({0, 0, st.graphicWidthChars, st.graphicHeightChars});
    } else {
        // The planes stay linked to their frames and come back unchanged.
        st.useMask = false;
        st.viewMask = false;
        st.currentDocument->layerCount = 1;
    }
    keepShownPreviews();
    invalidateAll();
    updateFrameStrip();  // the other frames' pictures show transparency or not
}

void Editor::toggleViewMask() {
    if (!haveGraphic() || !st.currentLayer) {
        st.useMask = false;
        st.viewMask = false;
        return;
    }
    if (!st.useMask) {
        st.viewMask = false;
        return;
    }
    st.viewMask = !st.viewMask;
    keepShownPreviews();
    invalidateAll();
}

// On a graphic without a mask, Use mask goes on first, in the same undo step.
void Editor::autoMask() {
    if (!haveGraphic() || !st.currentLayer) return;
    Edit edit(*this, st.useMask ? EditPixels : EditFrames);
    if (!st.useMask) toggleUseMask();
    if (!st.currentLayer->mask) return;
    ::autoMask(*st.currentLayer);
}
