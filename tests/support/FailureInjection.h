#pragma once
// Ways to make writing a file fail, for the tests of every file the program
// writes (graphics, snapshots, data exports), through the core functions and
// through the editor. Each scene prepares a scratch folder, names the path to
// write to, holds the failure in place while armed, and then checks that
// nothing was harmed: the old file intact and no temporary file left.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/FileReplacing.h"
#include "files/FileTestSupport.h"
#include "support/ScratchDir.h"

namespace failing {

// Root ignores permission bits, so a read-only folder stops nobody running as
// root (as CI does). While this object lives, the calling thread gives up the
// two capabilities that let it (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) from
// its effective set only; they stay permitted and come back at the end.
// For other users it does nothing. ok is false when they can't be dropped.
class PermissionsBindRoot {
public:
    PermissionsBindRoot() {
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &header, saved) != 0) {
            ok = false;
            return;
        }
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ok = ::syscall(SYS_capset, &header, lowered) == 0;
        dropped = ok;
    }
    ~PermissionsBindRoot() {
        if (dropped) ::syscall(SYS_capset, &header, saved);
    }
    PermissionsBindRoot(const PermissionsBindRoot&) = delete;
    PermissionsBindRoot& operator=(const PermissionsBindRoot&) = delete;
    bool ok = true;

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;
};

enum class Failure {
    ReadOnlyFolder,  // the folder of an existing file can't be written to
    PathIsAFolder,   // the path names a folder
    FolderIsAFile,   // the path's folder is a file
    DiskFull,        // writing stops part-way (a file size limit: EFBIG)
    DeviceFull,      // the path is a link to /dev/full, written in place (ENOSPC)
};

struct FailureCase {
    Failure failure;
    const char* name;
    std::string reason;  // what the message must say about it
};
inline const FailureCase kFailures[] = {
    {Failure::ReadOnlyFolder, "read-only folder", std::strerror(EACCES)},
    {Failure::PathIsAFolder, "path is a folder", "it is a folder."},
    {Failure::FolderIsAFile, "folder is a file", std::strerror(ENOTDIR)},
    {Failure::DiskFull, "disk full", std::strerror(EFBIG)},
    {Failure::DeviceFull, "device full", std::strerror(ENOSPC)},
};

// Bytes that stand for the previous file; no writer produces them.
inline std::vector<uint8_t> oldBytes() { return {'o', 'l', 'd', 0, 1, 2, 3}; }

// Writes beyond this many bytes fail with the disk-full failure; every file
// the tests write that way is larger.
constexpr rlim_t kDiskSpace = 4096;

class Scene {
public:
    Scene(Failure failure, const std::string& fileName) : failure(failure) {
        switch (failure) {
            case Failure::ReadOnlyFolder:
                ::mkdir(scratch.path("locked").c_str(), 0755);
                path = scratch.path("locked/" + fileName);
                filetest::writeFile(path, oldBytes());
                ::chmod(scratch.path("locked").c_str(), 0555);
                break;
            case Failure::PathIsAFolder:
                path = scratch.path(fileName);
                ::mkdir(path.c_str(), 0755);
                break;
            case Failure::FolderIsAFile:
                filetest::writeFile(scratch.path("plain"), oldBytes());
                path = scratch.path("plain/" + fileName);
                break;
            case Failure::DiskFull:
                path = scratch.path(fileName);
                filetest::writeFile(path, oldBytes());
                break;
            case Failure::DeviceFull:
                path = scratch.path(fileName);
                EXPECT_EQ(::symlink("/dev/full", path.c_str()), 0);
                break;
        }
        before = listing();
    }
    ~Scene() { ::chmod(scratch.path("locked").c_str(), 0755); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Puts the failure in place until disarm (or the scene's end). False when
    // this machine can't (the test should then be skipped).
    bool arm() {
        if (failure == Failure::DiskFull) {
            limit = std::make_unique<filetest::FileSizeLimit>(kDiskSpace);
            return limit->ok;
        }
        if (failure == Failure::ReadOnlyFolder) {
            permissions = std::make_unique<PermissionsBindRoot>();
            return permissions->ok;
        }
        return true;
    }
    void disarm() {
        limit.reset();
        permissions.reset();
    }

    // Everything in the scratch folder is as it was: the old file holds its
    // bytes, a folder stays an empty folder, a link a link, and no temporary
    // file is left anywhere.
    void expectNothingHarmed() {
        disarm();
        EXPECT_EQ(listing(), before);
        if (failure == Failure::ReadOnlyFolder || failure == Failure::DiskFull) {
            EXPECT_EQ(filetest::readFile(path), oldBytes());
        }
        if (failure == Failure::FolderIsAFile) {
            EXPECT_EQ(filetest::readFile(scratch.path("plain")), oldBytes());
        }
    }

    ScratchDir scratch;
    std::string path;  // where the program is asked to write

private:
    // Every entry under the scratch folder with its kind, sorted.
    std::vector<std::string> listing() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(scratch.dir)) {
            const std::string name = e.path().string().substr(scratch.dir.size());
            out.push_back(name + (e.is_symlink() ? " link" : e.is_directory() ? " folder" : ""));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    Failure failure;
    std::vector<std::string> before;
    std::unique_ptr<filetest::FileSizeLimit> limit;
    std::unique_ptr<PermissionsBindRoot> permissions;
};

}  // namespace failing
