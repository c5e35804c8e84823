// The transform effects and their options.
#include "app/Editor.h"
#include "effects/Transforms.h"

// Runs one transform over the selected zone, or over the whole graphic when no zone is closed, in
// the frame on show or in every frame. Each command below only names its Transform; applyEffect
// settles the zone, opens the Edit, builds the parameters from the effects options and changes the
// layers in place. The Edit's end then finds the differences, records the undo step and redraws.
void Editor::applyEffect(Transform transform) {
    if (!haveGraphic() || !st.currentLayer) return;
    zoneOrWholeFrame();
    const bool everyFrame = st.settings.effects.allFrames && st.frameCount > 1;
    // Every frame: one step of the frame list, the frame on show staying.
    Edit edit(*this, everyFrame ? EditFrames : EditPixels);
    const bool maskViewed = st.maskInUseAndViewed();
    const EffectsOptions& options = st.settings.effects;
    TransformParams params;
    params.region = st.selection;
    // As in erase, a viewed mask is always transformed and the attributes are then left alone.
    params.pixels = options.pixelsAffected() || maskViewed;
    params.attributes = options.attributesAffected() && !maskViewed;
    params.shift = options.Eff_arr_shift;
    params.charStep = options.Eff_arr_char;
    if (!everyFrame) {
        applyTransform(transform, editPlane(), *st.currentLayer, params);
        return;
    }
    for (Layer* frame = st.currentDocument->firstFrame.get(); frame; frame = frame->next.get()) {
        // Chosen frame by frame: while the mask is viewed, a frame without one has its own pixels
        // transformed.
        Layer& plane = maskViewed && frame->mask ? *frame->mask : *frame;
        applyTransform(transform, plane, *frame, params);
    }
}

void Editor::invert() { applyEffect(Transform::Invert); }
void Editor::flipX() { applyEffect(Transform::FlipX); }
void Editor::flipY() { applyEffect(Transform::FlipY); }
void Editor::rotateClockwise() { applyEffect(Transform::RotateClockwise); }
void Editor::rotateAnticlockwise() { applyEffect(Transform::RotateAnticlockwise); }
void Editor::moveLeft() { applyEffect(Transform::MoveLeft); }
void Editor::moveRight() { applyEffect(Transform::MoveRight); }
void Editor::moveUp() { applyEffect(Transform::MoveUp); }
void Editor::moveDown() { applyEffect(Transform::MoveDown); }

// The dialog works on a copy, which replaces the settings only if it returns true.
void Editor::effectsOptions() {
    EffectsOptions options = st.settings.effects;
    if (ui.editEffectsOptions(options)) st.settings.effects = options;
}
