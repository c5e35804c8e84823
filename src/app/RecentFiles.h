#pragma once
// The Recent files list: the last graphic files opened or saved, newest
// first. It is the user's history, not a preference, so it lives in a file of
// its own under the XDG state folder, never in Tilmora.ini.
#include <string>
#include <vector>

#include "app/SettingsSearch.h"

constexpr std::size_t kMaxRecentFiles = 10;

// $XDG_STATE_HOME/tilmora/recent-files, or ~/.local/state/tilmora/recent-files
// when that is unset, empty or not absolute; "" when HOME is not set either.
std::string recentFilesPath(const EnvironmentLookup& environment);

class RecentFiles {
public:
    const std::vector<std::string>& paths() const { return list; }

    // path goes to the front (once), the oldest past kMaxRecentFiles goes.
    void add(const std::string& path);
    void remove(const std::string& path);

    // Reads the list from file, one path a line; a missing or unreadable file
    // is an empty list.
    void load(const std::string& file);
    // Writes it through file replacing (making the folder first): "" or the
    // reason it failed.
    std::string store(const std::string& file) const;

private:
    std::vector<std::string> list;
};
