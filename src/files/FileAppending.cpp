#include "files/FileAppending.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string appendToFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return std::string(std::strerror(errno)) + ".";
    // An empty vector's data() may be null, which fwrite must not be given.
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    const int writeError = written == bytes.size() ? 0 : (errno ? errno : EIO);
    const bool closed = std::fclose(file) == 0;
    if (writeError) return std::string(std::strerror(writeError)) + ".";
    if (!closed) return std::string(std::strerror(errno)) + ".";
    return "";
}
