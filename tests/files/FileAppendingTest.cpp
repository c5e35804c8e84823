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

    // A write cut short by the file size limit: the file goes back to its
    // old length, and a file the append created goes away.
    writeFile(tmp.path("big.bin"), Bytes(4000, 1));
    std::string message, created;
    {
        filetest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok);
        message = appendToFile(tmp.path("big.bin"), Bytes(10000, 2), true);
        created = appendToFile(tmp.path("new.bin"), Bytes(10000, 2));
    }
    EXPECT_EQ(message, std::string(std::strerror(EFBIG)) + ".");
    EXPECT_EQ(readFile(tmp.path("big.bin")), Bytes(4000, 1));
    EXPECT_EQ(created, std::string(std::strerror(EFBIG)) + ".");
    EXPECT_FALSE(std::filesystem::exists(tmp.path("new.bin")));
}

TEST(AppendToFile, TextStartsOnANewLine) {
    ScratchDir tmp;
    struct Case {
        std::string before;
        bool newLine;
        std::string after;
    };
    const Case cases[] = {
        {"", true, "x\n"},           {"a", true, "a\nx\n"},   {"a\n", true, "a\nx\n"},
        {"a\r\n", true, "a\r\nx\n"}, {"a", false, "ax\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string path = tmp.path("text.asm");
        writeFile(path, Bytes(c.before.begin(), c.before.end()));
        ASSERT_EQ(appendToFile(path, {'x', '\n'}, c.newLine), "");
        const Bytes got = readFile(path);
        EXPECT_EQ(std::string(got.begin(), got.end()), c.after);
    }
    // A file that is not there yet starts with the text itself.
    ASSERT_EQ(appendToFile(tmp.path("fresh.asm"), {'x'}, true), "");
    EXPECT_EQ(readFile(tmp.path("fresh.asm")), Bytes{'x'});
}

}  // namespace
