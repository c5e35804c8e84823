/*
 * Lists the places a settings file may lie in, in order of preference, and reads from them. The
 * environment comes in as a lookup function and the data folders as an argument, so that a caller
 * can supply its own. The two readers treat a bad candidate differently: loadFirstSettingsFile
 * goes on to the next path, while readFirstSettingsFile stops at one that is there but can't be
 * read and reports it. Both leave the defaults in out when nothing is read.
 */
#include "app/SettingsSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/SettingsCheck.h"

#include "TilmoraPaths.h"

namespace {

constexpr const char* kFileName = "Tilmora.ini";

// folder + "/" + name, without doubling a slash the folder ends with.
std::string joined(std::string folder, std::string_view name) {
    // An empty folder gets no slash, since that would turn a relative name into one at the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder += name;
    return folder;
}

// The program's folder with its trailing separator, or nothing for a bare name.
std::optional<std::string> programFolder(std::string_view programPath) {
    // "/usr/bin/tilmora" gives "/usr/bin/": the separator stays, so that a relative data folder
    // can be appended directly.
    const std::size_t last = programPath.find_last_of("/\\");
    if (last == std::string_view::npos) return std::nullopt;
    return std::string(programPath.substr(0, last + 1));
}

std::optional<std::string> userConfigFolder(const EnvironmentLookup& environment) {
    // Relative values are ignored, as the XDG base directory rules ask.
    const std::optional<std::string> config = environment("XDG_CONFIG_HOME");
    if (config && !config->empty() && config->front() == '/') return *config;
    const std::optional<std::string> home = environment("HOME");
    if (home && !home->empty()) return joined(*home, ".config");
    return std::nullopt;
}

}  // namespace

DataDirectory installedDataDirectory() { return {TILMORA_DATA_DIR_FROM_PROGRAM, TILMORA_DATA_DIR}; }

std::vector<std::string> settingsSearchPaths(std::string_view programPath,
                                             const EnvironmentLookup& environment,
                                             const DataDirectory& data) {
    std::vector<std::string> paths{settingsFilePath(programPath)};
    if (const auto config = userConfigFolder(environment))
        paths.push_back(joined(joined(*config, "tilmora"), kFileName));
    // With "/usr/bin/" and "../share/tilmora" this adds "/usr/bin/../share/tilmora/Tilmora.ini";
    // the ".." is left for the system to resolve.
    const auto folder = programFolder(programPath);
    if (folder && !data.fromProgram.empty())
        paths.push_back(joined(*folder + data.fromProgram, kFileName));
    if (!data.absolute.empty()) paths.push_back(joined(data.absolute, kFileName));

    // Paths are compared as text, so two spellings of one file both stay. The first of equals
    // keeps its place, which preserves the order of preference.
    std::vector<std::string> unique;
    for (std::string& path : paths)
        if (std::find(unique.begin(), unique.end(), path) == unique.end())
            unique.push_back(std::move(path));
    return unique;
}

EnvironmentLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::string loadFirstSettingsFile(const std::vector<std::string>& paths, Settings& out) {
    for (const std::string& path : paths)
        if (loadSettingsFile(path, out)) return path;
    out = Settings{};
    return "";
}

SettingsReading readFirstSettingsFile(const std::vector<std::string>& paths, Settings& out) {
    out = Settings{};
    for (const std::string& path : paths) {
        // Zeroed because stat can also fail for lack of permission: the directory test then says
        // no, and the failed open gives the reason.
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) continue;
        SettingsReading reading;
        std::string why;
        // Opening a directory for reading can succeed, so it is caught before the open.
        if (S_ISDIR(info.st_mode)) why = std::strerror(EISDIR);
        std::ifstream file;
        if (why.empty()) {
            file.open(path, std::ios::in | std::ios::binary);
            if (!file) why = std::strerror(errno ? errno : EACCES);
        }
        if (!why.empty()) {
            reading.problem = path + " can't be read (" + why + "). Using defaults";
            return reading;
        }
        // The reader looks at no more than this.
        std::string bytes(10000, '\0');
        file.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(file.gcount()));
        // A file shorter than the buffer sets eof and fail, which is normal here; only bad means a
        // read error.
        if (file.bad()) {
            reading.problem = path + " can't be read. Using defaults";
            return reading;
        }
        out = parseSettings(settingsText(bytes));
        reading.path = path;
        if (const auto problem = firstSettingsProblem(bytes))
            reading.problem = settingsProblemText(path, *problem);
        return reading;
    }
    // None there: the places looked at are named, so that the user can put
    // one where it is looked for.
    SettingsReading none;
    std::string places;
    // Three paths read "a, b and c", two read "a and b".
    for (std::size_t i = 0; i < paths.size(); ++i)
        places += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + paths[i];
    none.problem = "No Tilmora.ini (looked for " + places + "). Using defaults";
    return none;
}
