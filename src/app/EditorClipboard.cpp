// The program's clipboard, the fills and Erase.
#include "app/Editor.h"

void Editor::copy() {}
void Editor::pasteMode() {}
void Editor::fillMode() {}
void Editor::texturedFillMode() {}
void Editor::erase() {}
void Editor::applyClipboardTool(int, int, int) {}
