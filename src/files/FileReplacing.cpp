// A file is replaced by writing a temporary file beside it and renaming that
// over it: the rename is atomic, so an interrupted or failed write leaves the
// previous file whole.
#include "files/FileReplacing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string errnoText(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// Mode for a new file: the replaced file's, or what the umask allows.
mode_t modeForNewFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a folder.";

    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return errnoText("can't create a temporary file beside it", errno) + ".";

    auto abandon = [&](const char* what, int error) {
        ::unlink(temp.c_str());
        return errnoText(what, error) + ".";
    };

    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return abandon("writing failed", error);
        }
        done += static_cast<size_t>(n);
    }
    if (::fchmod(fd, modeForNewFile(path)) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon("can't set the file's permissions", error);
    }
    if (::close(fd) != 0) return abandon("writing failed", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("can't replace the file", errno);
    return "";
}
