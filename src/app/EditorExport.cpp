// Export Data and the output options.
#include "app/Editor.h"

void Editor::exportData() {}
void Editor::outputOptions() {}
