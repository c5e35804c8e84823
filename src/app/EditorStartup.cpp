// Reports from the program's start, before any command.
#include "app/Editor.h"

void Editor::reportAtStart(const std::string& text) {
    if (text.empty()) return;
    startupStatus = text;
    noticeHeld = true;
    ui.setStatus(0, startupStatus);
    ui.showNotice(text);
}

void Editor::dismissNotice() {
    if (!noticeHeld) return;
    noticeHeld = false;
    showLegend();
}
