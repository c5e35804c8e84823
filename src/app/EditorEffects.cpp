// The transform effects and their options.
#include "app/Editor.h"

void Editor::invert() {}
void Editor::flipX() {}
void Editor::flipY() {}
void Editor::rotateClockwise() {}
void Editor::rotateAnticlockwise() {}
void Editor::moveLeft() {}
void Editor::moveRight() {}
void Editor::moveUp() {}
void Editor::moveDown() {}
void Editor::effectsOptions() {}
