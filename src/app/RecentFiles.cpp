/*
 * Keeps a list of paths in memory, newest first, and moves it to and from a text file. Changes
 * made by add and remove reach the file only through store. When recentFilesPath finds no folder
 * it returns "", which load takes as an empty list and store answers with a reason.
 */
#include "app/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/FileReplacing.h"

std::string recentFilesPath(const EnvironmentLookup& environment) {
    const auto absolute = [](const std::optional<std::string>& dir) {
        return dir && !dir->empty() && dir->front() == '/';
    };
    const std::optional<std::string> state = environment("XDG_STATE_HOME");
    if (absolute(state)) return *state + "/tilmora/recent-files";
    const std::optional<std::string> home = environment("HOME");
    if (!home || home->empty()) return "";
    return *home + "/.local/state/tilmora/recent-files";
}

void RecentFiles::add(const std::string& path) {
    if (path.empty()) return;
    // Removing first moves a listed path to the front without a second copy, and a full list then
    // keeps its other nine.
    remove(path);
    list.insert(list.begin(), path);
    if (list.size() > kMaxRecentFiles) list.resize(kMaxRecentFiles);
}

void RecentFiles::remove(const std::string& path) {
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
}

void RecentFiles::load(const std::string& file) {
    list.clear();
    if (file.empty()) return;
    std::ifstream in(file);
    std::string line;
    // Lines are appended rather than passed to add, which would turn the order round. Of equal
    // lines the first, so the newest, stays.
    while (list.size() < kMaxRecentFiles && std::getline(in, line))
        if (!line.empty() && std::find(list.begin(), list.end(), line) == list.end())
            list.push_back(line);
}

std::string RecentFiles::store(const std::string& file) const {
    if (file.empty()) return "no folder for the list";
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A folder that already exists sets no error.
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    std::vector<uint8_t> bytes;
    for (const std::string& path : list) {
        // A name with a line break cannot be kept one a line.
        if (path.find('\n') != std::string::npos) continue;
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back('\n');
    }
    return writeFileReplacing(file, bytes);
}
