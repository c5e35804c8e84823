// Replacing files through a temporary file beside them: the modes that new
// and replaced files get. Failed replacements are tested through saveGraphic
// (GraphicFilesTest.cpp) and the export writers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FileTestSupport.h"
#include "files/FileReplacing.h"
#include "support/ScratchDir.h"

namespace {

using filetest::readFile;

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

}  // namespace
