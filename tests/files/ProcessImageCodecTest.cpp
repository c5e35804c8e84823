// Running the picture helper in a process of its own: whatever the helper
// does (crash, hang, flood, lie), the caller gets a plain failure in time and
// carries on. The helper is stood in for by small shell scripts here; the
// real tilmora-image is tested with the window tests, which link the toolkit.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "files/ChildProcess.h"
#include "files/ImageWire.h"
#include "files/ProcessImageCodec.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

// A script that stands in for a helper.
std::string script(const ScratchDir& dir, const std::string& name, const std::string& body) {
    // Writing the same name again replaces the old script, which lets the loops below reuse one
    // name for case after case.
    const std::string path = dir.path(name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement. Linux
    // refuses to execute a file that is still open for writing.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(ChildProcess, PassesInputAndCollectsOutput) {
    ScratchDir dir;
    // Larger than any pipe buffer both ways: writing and reading must interleave.
    std::vector<uint8_t> input(3 << 20);
    // 7 is odd, so the values run through all 256 bytes, zero and newline included, before they
    // repeat. Handling the stream as text would show up in the comparison.
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>(i * 7);
    const ChildResult r = runChild(script(dir, "cat", "exec cat"), {}, input);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.exitedZero);
    EXPECT_EQ(r.output, input);

    // printf repeats its format for each argument, so the bars show where one ends. Had "a b" been
    // split on its space, the output would be "a|b|c|".
    const ChildResult args = runChild(script(dir, "args", "printf '%s|' \"$@\""), {"a b", "c"}, {});
    EXPECT_EQ(std::string(args.output.begin(), args.output.end()), "a b|c|");
}

TEST(ChildProcess, EveryMisbehaviourIsAFailure) {
    ScratchDir dir;
    // The limits are far from what the other cases need: "partial" and its newline are 8 bytes of
    // the 1000 allowed, so only the endless output of yes can flood, and only the sleepers outlast
    // 300 ms.
    ChildLimits quick;
    quick.timeoutMs = 300;
    quick.maxOutputBytes = 1000;
    struct Case {
        const char* what;
        std::string body;
        bool timedOut, flooded;
    };
    // exec turns the shell itself into sleep or yes, so stopping the child stops the program that
    // misbehaves. The case that closes its output gives the reader an end of file while the
    // process lives on: the end of output must not be taken for the end of the child, and the time
    // limit has to cover the wait for its exit too.
    const Case cases[] = {
        {"exit status 1", "echo partial; exit 1", false, false},
        {"crash", "echo partial; kill -SEGV $$", false, false},
        {"hang", "exec sleep 10", true, false},
        {"hang after closing its output", "exec >&-; sleep 10", true, false},
        {"flood", "exec yes", false, true},
        {"leaves without reading its input", "exit 0", false, false},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        // None of these scripts reads its input, and 1 MiB does not fit in a default Linux pipe.
        // The writing side therefore meets a full pipe or a closed one, and neither may block the
        // caller or end it with SIGPIPE.
        const ChildResult r =
            runChild(script(dir, "s", c.body), {}, std::vector<uint8_t>(1 << 20, 1), quick);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(r.started) << c.what;
        EXPECT_EQ(r.timedOut, c.timedOut) << c.what;
        EXPECT_EQ(r.floodedOutput, c.flooded) << c.what;
        // This script does exit with 0, but its input was not taken. The test leaves open whether
        // that counts as success and asks only that the call returns without a timeout or a flood.
        if (std::string(c.what) != "leaves without reading its input") {
            EXPECT_FALSE(r.exitedZero) << c.what;
        }
        // Not a timing test: only that nothing waits for the ten-second sleeps.
        EXPECT_LT(took, std::chrono::seconds(5)) << c.what;
    }
    // A program that cannot be run is told apart from one that ran and failed: here started is
    // false, while each case above has it true.
    EXPECT_FALSE(runChild(dir.path("missing"), {}, {}).started);
}

TEST(ProcessImageCodec, BelievesOnlyACompleteMessageFromAHelperThatSucceeded) {
    ScratchDir dir;
    // The six pixels all differ, red being 0, 50 or 100 by column and green 0 or 90 by row, so
    // swapped rows or columns would not compare equal.
    const RgbImage picture = rgbImage(3, 2, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 90), 9};
    });
    {
        std::ofstream(dir.path("good.msg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(rgbMessage(picture).data()),
                   static_cast<std::streamsize>(rgbMessage(picture).size()));
    }
    const std::string message = dir.path("good.msg");
    struct Case {
        const char* what;
        std::string body;
        bool loads;
    };
    // The first three scripts send the same complete message and differ only in how they end, so
    // the exit status must be weighed even when the answer parses. The quotes around the path keep
    // the shell from splitting it.
    const Case cases[] = {
        {"a good answer", "cat '" + message + "'", true},
        {"a good answer, then a failure", "cat '" + message + "'; exit 3", false},
        {"a good answer, then a crash", "cat '" + message + "'; kill -SEGV $$", false},
        {"garbage", "head -c 100 /dev/urandom", false},
        {"a cut answer", "head -c 20 '" + message + "'", false},
        {"nothing", "exit 0", false},
    };
    for (const Case& c : cases) {
        ProcessImageCodec codec(script(dir, "helper", c.body));
        RgbImage out;
        // No any.png is made here, and the scripts ignore their arguments: the result depends on
        // the helper's answer alone.
        EXPECT_EQ(codec.load("any.png", out), c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(out.rgb, picture.rgb) << c.what;
        }
        EXPECT_EQ(codec.loadForImport("any.png", out), c.loads) << c.what;
    }
    // A missing helper: every request fails.
    ProcessImageCodec none(dir.path("no-such-helper"));
    RgbImage out;
    EXPECT_FALSE(none.load("any.png", out));
    EXPECT_FALSE(none.save(dir.path("out.png"), Pixmap(2, 2)));
    // rescale returns a picture and not a flag, so width 0 is how its failure shows.
    EXPECT_EQ(none.rescale(picture, 2, 2).width, 0);
}

// A helper that cannot decode answers with its reason; the codec keeps it for
// the message, and keeps nothing it cannot believe.
TEST(ProcessImageCodec, KeepsTheReasonAFailedDecodeGives) {
    ScratchDir dir;
    {
        const std::vector<uint8_t> bytes =
            failureMessage({PictureFailure::Kind::Truncated, 0, 0, {}});
        std::ofstream(dir.path("why.msg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const std::string why = dir.path("why.msg");
    struct Case {
        const char* what;
        std::string body;
        std::string reason;
    };
    // A reason is believed although the helper exits with 1, but only when the message is the
    // whole output: five more bytes from echo make it void. An empty reason means that the helper
    // ended by itself without a believable one. For a crash or a timeout the codec supplies its
    // own words.
    const Case cases[] = {
        {"a reason", "cat '" + why + "'; exit 1", "truncated"},
        {"a reason and more", "cat '" + why + "'; echo more; exit 1", ""},
        {"garbage", "head -c 100 /dev/urandom; exit 1", ""},
        {"a crash", "kill -SEGV $$", "the decoder failed"},
        {"a hang", "exec sleep 5", "the decoder took too long"},
    };
    for (const Case& c : cases) {
        ChildLimits quick;
        // Each case runs the helper twice, so the hang costs about 600 ms and not ten seconds.
        quick.timeoutMs = 300;
        ProcessImageCodec codec(script(dir, "helper", c.body), quick);
        RgbImage one;
        std::vector<RgbaImage> all;
        EXPECT_FALSE(codec.load("any.png", one)) << c.what;
        EXPECT_EQ(codec.lastFailure(), c.reason) << c.what;
        EXPECT_FALSE(codec.loadPicturesForImport("any.png", all)) << c.what;
        EXPECT_EQ(codec.lastFailure(), c.reason) << c.what;
    }
}

TEST(ProcessImageCodec, ImportRefusesAnAnswerLargerThanTheScreen) {
    ScratchDir dir;
    // One pixel wider than the 256 of a screen, and only one high, so the width alone is over the
    // limit. The same answer passes load, which shows that the limit belongs to importing.
    const RgbImage big = rgbImage(257, 1, [](int, int) { return Rgb{1, 2, 3}; });
    {
        const auto bytes = rgbMessage(big);
        std::ofstream(dir.path("big.msg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ProcessImageCodec codec(script(dir, "helper", "cat '" + dir.path("big.msg") + "'"));
    RgbImage out;
    EXPECT_TRUE(codec.load("x.png", out));
    EXPECT_FALSE(codec.loadForImport("x.png", out));
}

TEST(ProcessImageCodec, SaveWritesTheHelpersBytesAndNothingOnFailure) {
    ScratchDir dir;
    // The script first drains its input, so it does not leave while the picture is still being
    // sent. It then prints its second argument, which the check below expects to be the target
    // path.
    ProcessImageCodec good(script(dir, "good", "cat >/dev/null; printf 'PICTURE:%s' \"$2\""));
    ASSERT_TRUE(good.save(dir.path("out.png"), Pixmap(4, 4)));
    std::ifstream in(dir.path("out.png"));
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "PICTURE:" + dir.path("out.png"));

    ProcessImageCodec bad(script(dir, "bad", "cat >/dev/null; printf 'HALF'; exit 1"));
    EXPECT_FALSE(bad.save(dir.path("other.png"), Pixmap(4, 4)));
    // Counting the entries also catches a temporary file left under some other name, which a look
    // for other.png would miss.
    EXPECT_EQ(dir.entries().size(), 3u);  // good, bad, out.png and nothing else
}

// The steps build on each other. With no helper anywhere the answer is the place beside the
// program; with only the installed one, that is found; with both, the one beside the program wins.
// The scripts are there to exist and are not run.
TEST(ProcessImageCodec, FindsTheHelperBesideTheProgramOrInstalled) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path("bin"));
    std::filesystem::create_directories(dir.path("libexec/tilmora"));
    EXPECT_EQ(imageHelperPath(dir.path("bin/tilmora")), dir.path("bin/tilmora-image"));
    script(dir, "libexec/tilmora/tilmora-image", "exit 0");
    EXPECT_EQ(imageHelperPath(dir.path("bin/tilmora")),
              dir.path("bin/../libexec/tilmora/tilmora-image"));
    script(dir, "bin/tilmora-image", "exit 0");
    EXPECT_EQ(imageHelperPath(dir.path("bin/tilmora")), dir.path("bin/tilmora-image"));
}

}  // namespace
