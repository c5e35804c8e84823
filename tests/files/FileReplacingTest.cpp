// Replacing files through a temporary file beside them: the modes that new
// and replaced files get, links followed to their target, pipes and devices
// written in place, and no temporary file left behind. Failed replacements of
// the program's own files are tested in SaveFailuresTest.cpp.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "FileTestSupport.h"
#include "files/FileReplacing.h"
#include "support/ScratchDir.h"

namespace {

using filetest::readFile;
using filetest::writeFile;
using Bytes = std::vector<uint8_t>;

mode_t modeOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

bool isLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> sortedEntries(const ScratchDir& dir) {
    auto names = dir.entries();
    std::sort(names.begin(), names.end());
    return names;
}

// Writes bytes to the temporary file it is given, as an image writer would.
TemporaryFileWriter writerOf(const Bytes& bytes) {
    return [bytes](const std::string& temp) {
        writeFile(temp, bytes);
        return std::string();
    };
}

// Both ways of replacing, so every rule below holds for each.
struct Way {
    const char* name;
    std::string (*replace)(const std::string&, const Bytes&);
};
const Way kWays[] = {
    {"writeFileReplacing",
     [](const std::string& p, const Bytes& b) { return writeFileReplacing(p, b); }},
    {"replaceFileWith",
     [](const std::string& p, const Bytes& b) { return replaceFileWith(p, writerOf(b)); }},
};

TEST(WriteFileReplacing, NewFilesAreNotPrivateAndOldModesStay) {
    ScratchDir tmp;
    const mode_t oldMask = umask(022);
    ASSERT_EQ(writeFileReplacing(tmp.path("new.bin"), {1, 2}), "");
    struct stat st;
    ASSERT_EQ(stat(tmp.path("new.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    ASSERT_EQ(chmod(tmp.path("new.bin").c_str(), 0640), 0);
    ASSERT_EQ(writeFileReplacing(tmp.path("new.bin"), {3}), "");
    ASSERT_EQ(stat(tmp.path("new.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readFile(tmp.path("new.bin")), std::vector<uint8_t>{3});
    umask(oldMask);
}

TEST(ReplaceFile, KeepsThePermissionBitsOfTheReplacedFile) {
    for (const Way& way : kWays) {
        for (mode_t mode : {0640, 0600, 0755, 0444}) {
            SCOPED_TRACE(std::string(way.name) + " mode " + std::to_string(mode));
            ScratchDir tmp;
            const std::string path = tmp.path("ship.tlm");
            writeFile(path, {9, 9, 9});
            ASSERT_EQ(chmod(path.c_str(), mode), 0);
            ASSERT_EQ(way.replace(path, {1, 2}), "");
            EXPECT_EQ(modeOf(path) & 07777, mode);
            EXPECT_EQ(readFile(path), (Bytes{1, 2}));
            EXPECT_EQ(tmp.entries(), std::vector<std::string>{"ship.tlm"});
        }
    }
}

// The link stays a link and the file it leads to gets the new bytes, beside
// which the temporary file was made (so the rename never crosses folders).
TEST(ReplaceFile, FollowsLinksToTheFileTheyName) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link name, what it holds
        const char* target;  // the file that is replaced, in the scratch folder
    };
    const Case cases[] = {
        {"absolute link", {{"ship.tlm", "@/real/ship.tlm"}}, "real/ship.tlm"},
        {"relative link", {{"ship.tlm", "real/ship.tlm"}}, "real/ship.tlm"},
        {"relative link out of a folder", {{"sub/ship.tlm", "../real/ship.tlm"}}, "real/ship.tlm"},
        {"chain of links",
         {{"ship.tlm", "sub/middle.tlm"}, {"sub/middle.tlm", "../real/ship.tlm"}},
         "real/ship.tlm"},
        {"dangling link", {{"ship.tlm", "real/new.tlm"}}, "real/new.tlm"},
    };
    for (const Way& way : kWays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            ScratchDir tmp;
            std::filesystem::create_directory(tmp.path("real"));
            std::filesystem::create_directory(tmp.path("sub"));
            writeFile(tmp.path("real/ship.tlm"), {7, 7});
            ASSERT_EQ(chmod(tmp.path("real/ship.tlm").c_str(), 0640), 0);
            for (const auto& [link, to] : c.links) {
                const std::string held = to[0] == '@' ? tmp.dir + to.substr(1) : to;
                ASSERT_EQ(symlink(held.c_str(), tmp.path(link).c_str()), 0);
            }
            const std::string first = tmp.path(c.links.front().first);
            ASSERT_EQ(way.replace(first, {1, 2, 3}), "");
            for (const auto& link : c.links) EXPECT_TRUE(isLink(tmp.path(link.first)));
            EXPECT_EQ(readFile(tmp.path(c.target)), (Bytes{1, 2, 3}));
            EXPECT_EQ(readFile(first), (Bytes{1, 2, 3}));
            if (std::string(c.target) == "real/ship.tlm") {
                EXPECT_EQ(modeOf(tmp.path(c.target)) & 07777, 0640u);
            }
            for (const char* folder : {"real", "sub"})
                for (const auto& e : std::filesystem::directory_iterator(tmp.path(folder)))
                    EXPECT_FALSE(isReplacingLeftover(e.path().filename().string())) << e.path();
        }
    }
}

TEST(ReplaceFile, ALinkLoopIsRefusedAndChangesNothing) {
    ScratchDir tmp;
    ASSERT_EQ(symlink("b.tlm", tmp.path("a.tlm").c_str()), 0);
    ASSERT_EQ(symlink("a.tlm", tmp.path("b.tlm").c_str()), 0);
    for (const Way& way : kWays) {
        EXPECT_EQ(way.replace(tmp.path("a.tlm"), {1}),
                  std::string("can't follow the link: ") + std::strerror(ELOOP) + ".");
        EXPECT_EQ(sortedEntries(tmp), (std::vector<std::string>{"a.tlm", "b.tlm"}));
    }
}

// Reads a pipe until its writer closes it; empty when nothing came in time.
Bytes drainPipe(int fd) {
    Bytes got;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        uint8_t buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EAGAIN) continue;
        if (n <= 0) break;
        got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

// A pipe gets the bytes through itself and stays a pipe: more bytes than it
// buffers, so the writer has to wait for the reader.
TEST(ReplaceFile, WritesIntoAPipeInPlace) {
    Bytes bytes(200000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ScratchDir tmp;
        const std::string fifo = tmp.path("pipe.scr");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        std::string why = "not run";
        std::thread writer([&] { why = way.replace(fifo, bytes); });
        const Bytes got = drainPipe(reader);
        writer.join();
        close(reader);
        EXPECT_EQ(why, "");
        EXPECT_TRUE(got == bytes) << got.size() << " bytes came through";
        EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
        EXPECT_EQ(tmp.entries(), std::vector<std::string>{"pipe.scr"});
    }
}

// Without a reader the save fails at once instead of waiting for one.
TEST(ReplaceFile, APipeNobodyReadsIsRefused) {
    ScratchDir tmp;
    const std::string fifo = tmp.path("pipe.tlm");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const Way& way : kWays) {
        EXPECT_EQ(way.replace(fifo, {1, 2}), "no program is reading from it.") << way.name;
        EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
        EXPECT_EQ(tmp.entries(), std::vector<std::string>{"pipe.tlm"});
    }
}

TEST(ReplaceFile, DevicesAreWrittenInPlace) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        EXPECT_EQ(way.replace("/dev/null", Bytes(5000, 1)), "");
        EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));
        EXPECT_EQ(way.replace("/dev/full", Bytes(5000, 1)),
                  std::string("writing failed: ") + std::strerror(ENOSPC) + ".");
        EXPECT_TRUE(S_ISCHR(modeOf("/dev/full")));
    }
}

// The caller's writer gets an empty file beside the target; its failure is
// the reason given, and neither the old file nor a temporary file is left
// changed or behind.
TEST(ReplaceFileWith, TheWriterGetsAnEmptyFileBesideTheTargetAndMayFail) {
    ScratchDir tmp;
    const std::string path = tmp.path("picture.png");
    writeFile(path, {5, 5});
    std::string given;
    const std::string why = replaceFileWith(path, [&](const std::string& temp) {
        given = temp;
        EXPECT_EQ(readFile(temp).size(), 0u);
        writeFile(temp, {1, 2, 3});
        return std::string("the picture can't be encoded.");
    });
    EXPECT_EQ(why, "the picture can't be encoded.");
    EXPECT_EQ(std::filesystem::path(given).parent_path(), std::filesystem::path(tmp.dir));
    EXPECT_TRUE(isReplacingLeftover(std::filesystem::path(given).filename().string())) << given;
    EXPECT_EQ(readFile(path), (Bytes{5, 5}));
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"picture.png"});

    // A writer that removes its file is caught, not renamed over the target.
    EXPECT_NE(replaceFileWith(path,
                              [](const std::string& temp) {
                                  std::remove(temp.c_str());
                                  return std::string();
                              }),
              "");
    EXPECT_EQ(readFile(path), (Bytes{5, 5}));
}

// Leftovers of a killed save are recognised by name and by nothing else.
TEST(ReplaceFile, LeftoverNames) {
    struct Case {
        const char* name;
        bool leftover;
    };
    const Case cases[] = {
        {".ship.tlm.a1B2c3.tmp", true}, {".x.Zz9Zz9.tmp", true},     {"ship.tlm", false},
        {"ship.tlm.a1B2c3.tmp", false}, {".ship.tlm", false},        {".a1B2c3.tmp", false},
        {".ship.tmp", false},           {".ship.tlm.a1B2c3", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isReplacingLeftover(c.name), c.leftover) << c.name;
}

}  // namespace
