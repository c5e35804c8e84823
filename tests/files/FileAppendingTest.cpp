// Appending to files: what is created, what is kept, and the reason given
// when appending fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FileTestSupport.h"
#include "files/FileAppending.h"
#include "support/ScratchDir.h"

namespace {

using filetest::readFile;
using filetest::writeFile;
using Bytes = std::vector<uint8_t>;

TEST(AppendToFile, CreatesMissingFilesAndAddsToTheEndOfOthers) {
    ScratchDir tmp;
    ASSERT_EQ(appendToFile(tmp.path("new.bin"), {1, 2}), "");
    EXPECT_EQ(readFile(tmp.path("new.bin")), (Bytes{1, 2}));
    ASSERT_EQ(appendToFile(tmp.path("new.bin"), {3}), "");
    EXPECT_EQ(readFile(tmp.path("new.bin")), (Bytes{1, 2, 3}));

    // Nothing to append still creates the file and leaves others as they are.
    ASSERT_EQ(appendToFile(tmp.path("empty.bin"), {}), "");
    EXPECT_TRUE(std::filesystem::exists(tmp.path("empty.bin")));
    EXPECT_TRUE(readFile(tmp.path("empty.bin")).empty());
    ASSERT_EQ(appendToFile(tmp.path("new.bin"), {}), "");
    EXPECT_EQ(readFile(tmp.path("new.bin")), (Bytes{1, 2, 3}));
}

TEST(AppendToFile, FailuresGiveTheSystemsReason) {
    ScratchDir tmp;
    std::filesystem::create_directory(tmp.path("folder.bin"));
    writeFile(tmp.path("plain"), {7});
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {tmp.path("folder.bin"), EISDIR},
        {tmp.path("nowhere/out.bin"), ENOENT},
        {tmp.path("plain/out.bin"), ENOTDIR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(appendToFile(c.path, {1}), std::string(std::strerror(c.error)) + ".") << c.path;
    EXPECT_EQ(readFile(tmp.path("plain")), Bytes{7});

    // A write cut short by the file size limit: what fitted stays.
    writeFile(tmp.path("big.bin"), Bytes(4000, 1));
    std::string message;
    {
        filetest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok);
        message = appendToFile(tmp.path("big.bin"), Bytes(10000, 2));
    }
    EXPECT_EQ(message, std::string(std::strerror(EFBIG)) + ".");
    EXPECT_EQ(readFile(tmp.path("big.bin")).size(), 4096u);
}

}  // namespace
