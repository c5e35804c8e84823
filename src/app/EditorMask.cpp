// The mask commands.
#include "app/Editor.h"

void Editor::toggleUseMask() {}
void Editor::toggleViewMask() {}
void Editor::autoMask() {}
