// Export Image.
#include "app/Editor.h"

void Editor::exportImage() {}
