#pragma once
// Where the editor finds Tilmora.ini. A copy beside the program wins, as it
// always has (a build folder, an unpacked archive); an installed program
// finds the user's own file in the configuration folder, and otherwise the
// commented defaults installed with it. The file is only ever read.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Settings.h"

// An environment variable's value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The folder the defaults are installed in: relative to the program's own
// folder, which still holds when the installed tree has been moved to another
// prefix, and the absolute path the build was configured for.
struct DataDirectory {
    std::string fromProgram;  // e.g. "../share/tilmora"
    std::string absolute;     // e.g. "/usr/local/share/tilmora"
};

// The data folder this build installs into.
DataDirectory installedDataDirectory();

// The candidate files, first found wins:
//   1. Tilmora.ini beside programPath;
//   2. $XDG_CONFIG_HOME/tilmora/Tilmora.ini, or ~/.config/tilmora/Tilmora.ini
//      when that is unset, empty or not absolute (and HOME is set);
//   3. the installed default: data.fromProgram taken from the program's folder
//      (only when programPath names a folder), then data.absolute.
// Repeated paths are listed once.
std::vector<std::string> settingsSearchPaths(std::string_view programPath,
                                             const EnvironmentLookup& environment,
                                             const DataDirectory& data);

// The environment of this process.
EnvironmentLookup processEnvironment();

// Reads the first of paths that opens. Returns its path; "" (and the
// defaults) when none does.
std::string loadFirstSettingsFile(const std::vector<std::string>& paths, Settings& out);

// What reading the settings gave, beyond the values.
struct SettingsReading {
    std::string path;     // the file read; "" when none was
    std::string problem;  // "" or the one thing the status bar reports at start-up
};

// Reads the first of paths that is there: a file that opens and reads, or
// else one that exists but cannot be read (a folder, no permission), which
// is reported and leaves the defaults. A file read is checked line by line
// and its first line not understood reported (settingsProblemText).
SettingsReading readFirstSettingsFile(const std::vector<std::string>& paths, Settings& out);
