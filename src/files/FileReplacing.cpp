// A file is replaced by writing a temporary file beside it and renaming that
// over it: the rename is atomic, so an interrupted or failed write leaves the
// previous file whole. The temporary file is flushed to disk before the rename
// and the folder after it, so that after a power cut the name holds either the
// old bytes or the new ones, never a file that is empty or half written.
#include "files/FileReplacing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The kernel's own limit on links followed while resolving one path.
constexpr int kMaxLinks = 40;
// Temporary files are ".<name>.XXXXXX.tmp": see isReplacingLeftover.
constexpr char kTempSuffix[] = ".tmp";
constexpr int kTempSuffixLength = 4;
constexpr int kTempRandomLength = 6;

std::string reason(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error) + ".";
}

// The folder part of a path with its final "/", or "" for a bare name.
std::string folderPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string folderOf(const std::string& path) {
    const std::string prefix = folderPrefix(path);
    return prefix.empty() ? "." : prefix;
}

// The file that path names once every symbolic link on the way to it is
// followed; a relative link target counts from the folder of the link. The
// file need not exist (a dangling link names the file to create). False, with
// the reason, for a loop or a link that can't be read.
bool followLinks(const std::string& path, std::string& target, std::string& why) {
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == kMaxLinks) {
            why = reason("can't follow the link", ELOOP);
            return false;
        }
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), &link[0], link.size());
        if (n < 0) {
            why = reason("can't follow the link", errno);
            return false;
        }
        link.resize(static_cast<size_t>(n));
        target = link[0] == '/' ? link : folderPrefix(target) + link;
    }
}

// Writes all of size bytes; 0 or the error.
int writeAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Creates an empty temporary file for name in folder (a prefix ending in "/",
// or ""), closed; its path, or "" with errno set.
std::string makeTemporaryFile(const std::string& folder, const std::string& name) {
    std::string temp =
        folder + "." + name + "." + std::string(kTempRandomLength, 'X') + kTempSuffix;
    const int fd = ::mkstemps(&temp[0], kTempSuffixLength);
    if (fd < 0) return "";
    ::close(fd);
    return temp;
}

// Mode for the new file: the replaced file's, or what the umask allows.
mode_t modeForNewFile(const struct stat* old) {
    if (old) return old->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Flushes a folder's entries (a rename in it) to disk. Some file systems can't
// sync a folder; by then the file itself is on disk and renamed, so a failure
// here is no reason to call the save failed.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Replaces the regular (or missing) file target through a temporary file
// beside it that writeTemp fills. old is target's status when it exists.
std::string replaceRegular(const std::string& target, const struct stat* old,
                           const TemporaryFileWriter& writeTemp) {
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string temp = makeTemporaryFile(folderPrefix(target), name);
    if (temp.empty()) return reason("can't create a temporary file beside it", errno);

    auto abandon = [&](std::string why) {
        ::unlink(temp.c_str());
        return why;
    };
    const std::string why = writeTemp(temp);
    if (!why.empty()) return abandon(why);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return abandon(reason("writing failed", errno));
    // The new file belongs to whoever owned the old one when we may say so
    // (root saving someone else's graphic); otherwise it is ours.
    if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0) {
        // Not allowed: the new file stays ours, as any file we create is.
    }
    if (::fchmod(fd, modeForNewFile(old)) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon(reason("can't set the file's permissions", error));
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon(reason("writing failed", error));
    }
    if (::close(fd) != 0) return abandon(reason("writing failed", errno));
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return abandon(reason("can't replace the file", errno));
    syncFolder(folderOf(target));
    return "";
}

// Opens target, which is not a regular file, for writing in place: never
// created, never truncated. A pipe that nobody reads from fails at once
// instead of making the program wait for a reader that may never come.
int openInPlace(const std::string& target, const struct stat& st, std::string& why) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = S_ISFIFO(st.st_mode) && errno == ENXIO ? "no program is reading from it."
                                                     : reason("can't open it for writing", errno);
        return -1;
    }
    // Once open, writes wait for a slow reader rather than fail.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Writes into target (not a regular file) in place what write puts in fd.
template <typename Write>
std::string writeInPlace(const std::string& target, const struct stat& st, Write write) {
    std::string why;
    const int fd = openInPlace(target, st, why);
    if (fd < 0) return why;
    why = write(fd);
    if (::close(fd) != 0 && why.empty()) why = reason("writing failed", errno);
    return why;
}

// The system's folder for temporary files, as a prefix ending in "/".
std::string systemTemporaryFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir && *dir ? dir : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Copies the whole file at from into fd; "" or the reason.
std::string copyInto(int fd, const std::string& from) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return reason("writing failed", errno);
    uint8_t buffer[65536];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        error = writeAll(fd, buffer, static_cast<size_t>(n));
        if (error) break;
    }
    ::close(in);
    return error ? reason("writing failed", error) : "";
}

// What replacing path comes to: the target behind its links, refused when it
// is a folder, written in place by inPlace when it is no regular file, else
// replaced through writeTemp.
template <typename InPlace>
std::string replace(const std::string& path, const TemporaryFileWriter& writeTemp,
                    InPlace inPlace) {
    std::string target, why;
    if (!followLinks(path, target, why)) return why;
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) return replaceRegular(target, nullptr, writeTemp);
    if (S_ISDIR(st.st_mode)) return "it is a folder.";
    if (S_ISREG(st.st_mode)) return replaceRegular(target, &st, writeTemp);
    return writeInPlace(target, st, inPlace);
}

}  // namespace

std::string replaceFileWith(const std::string& path, const TemporaryFileWriter& writeTemp) {
    return replace(path, writeTemp, [&](int fd) {
        // The writer wants a file of its own: give it one in the temporary
        // folder, then copy what it wrote into the pipe or device.
        const std::string temp = makeTemporaryFile(systemTemporaryFolder(), "tilmora");
        if (temp.empty()) return reason("can't create a temporary file", errno);
        std::string why = writeTemp(temp);
        if (why.empty()) why = copyInto(fd, temp);
        ::unlink(temp.c_str());
        return why;
    });
}

std::string writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    const auto writeBytes = [&](int fd) -> std::string {
        const int error = writeAll(fd, bytes.data(), bytes.size());
        return error ? reason("writing failed", error) : "";
    };
    return replace(
        path,
        [&](const std::string& temp) {
            const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd < 0) return reason("writing failed", errno);
            std::string why = writeBytes(fd);
            if (::close(fd) != 0 && why.empty()) why = reason("writing failed", errno);
            return why;
        },
        writeBytes);
}

bool isReplacingLeftover(const std::string& fileName) {
    const size_t n = fileName.size();
    const size_t tail = 1 + kTempRandomLength + kTempSuffixLength;  // ".XXXXXX.tmp"
    return n > 1 + tail && fileName[0] == '.' && fileName[n - tail] == '.' &&
           fileName.compare(n - kTempSuffixLength, kTempSuffixLength, kTempSuffix) == 0;
}
