// Every file the program writes (graphic, snapshot, assembler, C and binary
// exports) through the core functions, when writing fails in each way the
// system can make it fail, and when the program is killed in the middle: the
// old file stays whole, no temporary file is left (a killed save's leftover
// is harmless), the message begins with the path and gives the reason, and
// the graphic stays modified.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "export/ExportData.h"
#include "files/GraphicFiles.h"
#include "support/CustomPlan.h"
#include "support/FailureInjection.h"

namespace {

using failing::kFailures;
using filetest::readFile;

struct Output {
    const char* fileName;
    bool isExport;
};
const Output kOutputs[] = {
    {"ship.tlm", false}, {"screen.scr", false}, {"data.asm", true},
    {"data.c", true},    {"data.bin", true},
};

// Larger than failing::kDiskSpace in every format.
std::unique_ptr<Document> bigGraphic() {
    auto doc = filetest::makePatterned(256, 192, 2, true);
    doc->modified = 1;
    return doc;
}

std::string write(Document& doc, const std::string& path, const Output& output) {
    return output.isExport
               ? writeExport(customPlanOf(doc, OutputOptions{}), path, exportFormatFor(path))
               : saveGraphic(doc, path);
}

std::string failurePrefix(const std::string& path, const Output& output) {
    return path + (output.isExport ? " can't be written: " : " can't be saved: ");
}

TEST(SaveFailures, NothingIsHarmedAndTheReasonIsGiven) {
    std::vector<std::string> skipped;
    for (const Output& output : kOutputs) {
        for (const auto& f : kFailures) {
            SCOPED_TRACE(std::string(output.fileName) + ", " + f.name);
            failing::Scene scene(f.failure, output.fileName);
            auto doc = bigGraphic();
            if (!scene.arm()) {
                skipped.push_back(f.name);
                continue;
            }
            const std::string message = write(*doc, scene.path, output);
            scene.disarm();
            const std::string prefix = failurePrefix(scene.path, output);
            EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
            EXPECT_NE(message.find(f.reason, prefix.size()), std::string::npos) << message;
            EXPECT_EQ(doc->modified, 1);
            EXPECT_EQ(doc->name, "NEW01");
            scene.expectNothingHarmed();

            // Once the disk has room again the same save replaces the file.
            if (f.failure == failing::Failure::DiskFull) {
                ASSERT_EQ(write(*doc, scene.path, output), "");
                EXPECT_GT(readFile(scene.path).size(), failing::kDiskSpace);
                EXPECT_EQ(scene.scratch.entries(), std::vector<std::string>{output.fileName});
            }
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "could not bring about: " << skipped.front();
}

// A save killed at its write (by the file size limit's signal, which is not
// ignored here) leaves the old file whole and one temporary file beside it.
// That leftover is harmless: the loader refuses it, the next save works and
// the real file is the one that is read.
TEST(SaveFailures, AKilledSaveLeavesTheOldFileAndAHarmlessLeftover) {
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.fileName);
        ScratchDir scratch;
        const std::string path = scratch.path(output.fileName);
        filetest::writeFile(path, failing::oldBytes());
        auto doc = bigGraphic();

        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            signal(SIGXFSZ, SIG_DFL);
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = failing::kDiskSpace;
            setrlimit(RLIMIT_FSIZE, &small);
            write(*doc, path, output);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

        EXPECT_EQ(readFile(path), failing::oldBytes());
        std::vector<std::string> leftovers;
        for (const std::string& name : scratch.entries())
            if (name != output.fileName) leftovers.push_back(name);
        ASSERT_EQ(leftovers.size(), 1u);
        EXPECT_TRUE(isReplacingLeftover(leftovers[0])) << leftovers[0];
        const LoadResult leftover = loadGraphic(scratch.path(leftovers[0]), nullptr);
        EXPECT_FALSE(leftover.document);
        EXPECT_EQ(leftover.error,
                  scratch.path(leftovers[0]) + " is an invalid file: not a Tilmora graphic");

        ASSERT_EQ(write(*doc, path, output), "");
        if (!output.isExport) {
            const LoadResult back = loadGraphic(path, nullptr);
            ASSERT_TRUE(back.document) << back.error;
            EXPECT_EQ(back.document->firstFrame->cells, doc->firstFrame->cells);
        }
        EXPECT_EQ(scratch.entries().size(), 2u);
    }
}

}  // namespace
