// The Recent files submenu: the last files opened or saved.
#include <filesystem>
#include <system_error>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "map/TiledRead.h"

namespace {
// The same file by whatever way it was named (relative to the folder the
// program started in, say) is one entry.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}
}  // namespace

void Editor::useRecentFiles(const std::string& file) {
    recentFile = file;
    recent.load(file);
    ui.showRecentFiles(recent.paths());
}

void Editor::rememberRecent(const std::string& path) {
    recent.add(absolutePath(path));
    if (!recentFile.empty()) recent.store(recentFile);  // a list that can't be kept is no loss
    ui.showRecentFiles(recent.paths());
}

void Editor::forgetRecent(const std::string& path) {
    recent.remove(path);
    if (!recentFile.empty()) recent.store(recentFile);
    ui.showRecentFiles(recent.paths());
}

void Editor::openRecent(int id) {
    const std::size_t index = static_cast<std::size_t>(id - cmd::RecentFirst);
    if (index >= recent.paths().size() || refuseAnotherGraphic()) return;
    const std::string path = recent.paths()[index];
    st.lastToolX = -1;
    if (isMapFileName(path)) {
        openMapFile(path);
        return;
    }
    auto document = loadDocument(path);
    if (!document) {
        // Gone or damaged (the reader said so): it leaves the list.
        forgetRecent(path);
        return;
    }
    registerGraphic(std::move(document));
    showCurrentGraphic(true, true);
    rememberRecent(path);
}
