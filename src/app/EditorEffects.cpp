// The transform effects and their options.
#include "app/Editor.h"
#include "effects/Transforms.h"

void Editor::applyEffect(Transform transform) {
    if (!haveGraphic() || !currentLayer) return;
    currentDocument->modified = 1;
    pushUndo(true);
    // Without a closed zone the effect covers the whole frame, and a zone
    // whose first corner alone was placed is dropped.
    if (selectionState != 2) {
        selectionState = 0;
        selection = Selection{0, 0, graphicWidth, graphicHeight};
    }
    const bool maskViewed = maskInUseAndViewed();
    TransformParams params;
    params.x0 = selection.x0;
    params.y0 = selection.y0;
    params.x1 = selection.x1;
    params.y1 = selection.y1;
    params.pixels = pixelsAffected == 1 || maskViewed;
    params.attributes = attributesAffected == 1 && !maskViewed;
    params.shift = Eff_arr_shift;
    params.charStep = Eff_arr_char;
    const CellRect cells =
        applyTransform(transform, editPlane(), *currentLayer, params);
    if (cells.empty()) return;  // a move too short for its step changes nothing
    updateRect = Rect{cells.x0, cells.y0, cells.x1, cells.y1};
    refreshPreviews(cells.x0, cells.y0, cells.x1, cells.y1);
    redrawUpdateCells(ui.canvasSurface());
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

void Editor::effectsOptions() {
    EffectsOptions options{Eff_pixattr, Eff_arr_shift, Eff_arr_char};
    if (!ui.editEffectsOptions(options)) return;
    Eff_pixattr = options.pixattr;
    Eff_arr_shift = options.shift;
    Eff_arr_char = options.charStep;
    deriveEffectFlags();
}
