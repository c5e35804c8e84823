/*
 * Asks the system for the running executable's path, enlarging the buffer until the answer fits.
 */
#include "files/ProgramPath.h"

#include <unistd.h>

#include <vector>

std::string runningProgramPath(std::string_view argv0) {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string(argv0);
        // readlink cuts without an error, so only a length below the buffer's size proves the path
        // whole.
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);  // cut short: try again with more room
    }
}
