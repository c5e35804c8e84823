#include "files/FileAppending.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string reason(int error) { return std::string(std::strerror(error)) + "."; }

// True when the last byte of the regular file path could be read and is not
// a line feed.
bool endsWithoutLineBreak(const std::string& path, off_t size) {
    if (size <= 0) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    char last = '\n';
    const bool read = ::pread(fd, &last, 1, size - 1) == 1;
    ::close(fd);
    return read && last != '\n';
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string appendToFile(const std::string& path, const std::vector<uint8_t>& bytes,
                         bool startOnNewLine) {
    bool created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0) return reason(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return reason(error);
    }
    // Only a regular file has a length to go back to.
    const bool regular = S_ISREG(info.st_mode);
    const off_t oldSize = regular ? info.st_size : 0;
    const bool lineBreak = startOnNewLine && regular && endsWithoutLineBreak(path, oldSize);

    static const uint8_t kLineFeed = '\n';
    const bool written = (!lineBreak || writeAll(fd, &kLineFeed, 1)) &&
                         writeAll(fd, bytes.data(), bytes.size());
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) return "";
    if (created) {
        ::unlink(path.c_str());
    } else if (regular) {
        // Whatever part of the bytes reached the file is taken off again.
        while (::truncate(path.c_str(), oldSize) != 0 && errno == EINTR) {
        }
    }
    return reason(error);
}
