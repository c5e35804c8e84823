#pragma once
// A fresh folder for the files of one test, removed with everything in it
// when the test ends. Header-only: the window tests use it too.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tilmora-test-XXXXXX").string();
        if (!::mkdtemp(&pattern[0])) throw std::runtime_error("cannot make a scratch folder");
        dir = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The path of name inside the folder.
    std::string path(const std::string& name) const { return dir + "/" + name; }

    // Names of everything in the folder, to spot leftovers.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        return out;
    }

    std::string dir;  // without a trailing slash
};
