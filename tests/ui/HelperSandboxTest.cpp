// tilmora-image in its sandbox: every format still decodes and encodes to the
// same pixels and bytes, and a helper taken over by a hostile picture is
// killed the moment it tries anything else, which the editor and
// tilmora-export report as a damaged picture. The hostile part is played by
// tilmora-image-probe, the helper built with a test hook: once in the
// sandbox, it tries what TILMORA_IMAGE_PROBE names.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "files/GifFrames.h"
#include "files/HelperSandbox.h"
#include "files/ImageWire.h"
#include "files/ProcessImageCodec.h"
#include "files/ui/WxImageCodec.h"
#include "support/EditorFixture.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

extern char** environ;

namespace {

const char* const kProbe = TILMORA_IMAGE_PROBE_PROGRAM;

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// An environment variable set for the life of a test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name(name) {
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { ::unsetenv(name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
};

// How a helper ended: its wait status. Standard input comes from inputPath
// ("" for none), the output goes nowhere.
int runHelper(const std::string& program, const std::vector<std::string>& args,
              const std::string& inputPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 0, inputPath.empty() ? "/dev/null" : inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

bool killedByFilter(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS; }

// A small IFF ILBM picture, which the toolkit only reads: two bit planes,
// four colours, uncompressed.
std::vector<uint8_t> ilbm(int w, int h, const Rgb (&colours)[4], int (*indexAt)(int, int)) {
    auto be16 = [](std::vector<uint8_t>& out, int v) {
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    };
    auto chunk = [&](std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
        out.insert(out.end(), id, id + 4);
        const std::size_t n = body.size();
        for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(n >> shift));
        out.insert(out.end(), body.begin(), body.end());
        if (n % 2) out.push_back(0);
    };
    std::vector<uint8_t> header;
    be16(header, w);
    be16(header, h);
    be16(header, 0);
    be16(header, 0);
    header.insert(header.end(), {2, 0, 0, 0});  // planes, no mask, no compression, pad
    be16(header, 0);                            // transparent colour
    header.insert(header.end(), {1, 1});        // aspect
    be16(header, w);
    be16(header, h);
    std::vector<uint8_t> palette;
    for (const Rgb& c : colours) palette.insert(palette.end(), {c.r, c.g, c.b});
    const int rowBytes = (w + 15) / 16 * 2;
    std::vector<uint8_t> body;
    for (int y = 0; y < h; ++y)
        for (int plane = 0; plane < 2; ++plane)
            for (int b = 0; b < rowBytes; ++b) {
                uint8_t bits = 0;
                for (int i = 0; i < 8; ++i) {
                    const int x = b * 8 + i;
                    if (x < w && (indexAt(x, y) >> plane & 1))
                        bits |= static_cast<uint8_t>(0x80 >> i);
                }
                body.push_back(bits);
            }
    std::vector<uint8_t> form = {'I', 'L', 'B', 'M'};
    chunk(form, "BMHD", header);
    chunk(form, "CMAP", palette);
    chunk(form, "BODY", body);
    std::vector<uint8_t> file;
    chunk(file, "FORM", form);
    return file;
}

// Colours whose two hex digits match: the toolkit's IFF reader widens the
// 4-bit palettes of old files by repeating the digit, and these stay exact.
const Rgb kColours[4] = {{0, 0, 0}, {0xCC, 0, 0}, {0, 0xCC, 0xCC}, {0xFF, 0xFF, 0xFF}};

Pixmap fewColours(int w, int h) {
    return pixmap(w, h, [&](int x, int y) { return kColours[(x / 3 + y * 3) % 4]; });
}

RgbImage rgbOf(const Pixmap& picture) {
    return rgbImage(picture.width(), picture.height(),
                    [&](int x, int y) { return picture.get(x, y); });
}

// The formats the sandbox tests of ImageHelperTest.cpp do not reach: IFF,
// which the toolkit cannot write, decoded under the filter to exactly its
// pixels, and the encodes of animations and keyed pictures (sheets), byte for
// byte what this process makes.
TEST(HelperSandbox, IffAnimationsAndKeyedPicturesUnderTheFilter) {
    ScratchDir folder;
    const WxImageCodec here;
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "waiting" : "started");
        ProcessImageCodec apart(imageHelperPath());
        if (waiting) apart.keepHelperReady();
        for (const int width : {37, 600}) {
            auto index = [](int x, int y) { return (x / 3 + y * 3) % 4; };
            const int height = width / 2;
            writeBytes(folder.path("pic.iff"), ilbm(width, height, kColours, index));
            const RgbImage want = rgbOf(fewColours(width, height));
            RgbImage got;
            ASSERT_TRUE(apart.load(folder.path("pic.iff"), got));
            EXPECT_EQ(got.rgb, want.rgb);
            RgbImage forImport, forImportHere;
            ASSERT_TRUE(apart.loadForImport(folder.path("pic.iff"), forImport));
            ASSERT_TRUE(here.loadForImport(folder.path("pic.iff"), forImportHere));
            EXPECT_EQ(forImport.width, std::min(width, 256));
            EXPECT_EQ(forImport.rgb, forImportHere.rgb);
        }

        const Pixmap other = pixmap(24, 16, [](int x, int y) { return kColours[(x + y) % 3]; });
        const std::vector<Pixmap> frames = {fewColours(24, 16), other, fewColours(24, 16)};
        std::vector<RgbImage> framesRgb;
        for (const Pixmap& p : frames) framesRgb.push_back(rgbOf(p));
        for (const std::optional<Rgb> key :
             {std::optional<Rgb>(), std::optional<Rgb>(kColours[1])}) {
            std::vector<uint8_t> gifApart, gifHere;
            ASSERT_TRUE(apart.encodeAnimation(frames, 100, key, gifApart));
            ASSERT_TRUE(here.encodeAnimation(framesRgb, 100, key, gifHere));
            // The editor's side sets the disposal of a GIF with transparency.
            if (key) {
                ASSERT_TRUE(setGifFrameControls(gifHere, {}, true));
            }
            EXPECT_EQ(gifApart, gifHere);
        }
        for (const char* name : {"sheet.png", "sheet.gif"}) {
            std::vector<uint8_t> keyedApart, keyedHere;
            ASSERT_TRUE(apart.encodeKeyed(folder.path(name), frames[0], kColours[0], keyedApart));
            ASSERT_TRUE(here.encode(folder.path(name), framesRgb[0], kColours[0], keyedHere));
            EXPECT_EQ(keyedApart, keyedHere) << name;
        }
    }
}

// What the hook tries, each of which the filter must end with a kill.
const char* const kForbidden[] = {"open", "socket", "exec", "fork", "exec-memory", "limits"};

TEST(HelperSandbox, EveryForbiddenCallKillsTheHelper) {
    if (!kHelperHasSeccomp) GTEST_SKIP() << "built without libseccomp";
    ScratchDir folder;
    ASSERT_TRUE(WxImageCodec().save(folder.path("pic.png"), fewColours(10, 10)));
    // The waiting helper is handed the same request through its pipe.
    writeBytes(folder.path("request"), requestMessage({"import", folder.path("pic.png")}));

    // Without a probe, the hooked helper works as the real one does.
    EXPECT_EQ(runHelper(kProbe, {"import", folder.path("pic.png")}, ""), 0);
    EXPECT_EQ(runHelper(kProbe, {"wait"}, folder.path("request")), 0);
    for (const char* probe : kForbidden) {
        SCOPED_TRACE(probe);
        const ScopedVariable trying("TILMORA_IMAGE_PROBE", probe);
        EXPECT_TRUE(killedByFilter(runHelper(kProbe, {"import", folder.path("pic.png")}, "")));
        EXPECT_TRUE(killedByFilter(runHelper(kProbe, {"wait"}, folder.path("request"))));
        // The helper that is installed has no such hook.
        EXPECT_EQ(runHelper(imageHelperPath(), {"import", folder.path("pic.png")}, ""), 0);
    }
}

// The programs see a helper killed by the filter as they see any helper that
// failed: the picture is damaged, with the usual message.
class SandboxedImport : public EditorFixture {};

TEST_F(SandboxedImport, AKilledHelperIsADamagedPictureToTheEditor) {
    if (!kHelperHasSeccomp) GTEST_SKIP() << "built without libseccomp";
    ScratchDir folder;
    const std::string path = folder.path("pic.png");
    ASSERT_TRUE(WxImageCodec().save(path, fewColours(16, 16)));
    for (const char* probe : {"open", "socket", "exec"}) {
        SCOPED_TRACE(probe);
        const ScopedVariable trying("TILMORA_IMAGE_PROBE", probe);
        ProcessImageCodec helper(kProbe);
        helper.keepHelperReady();  // as the window does
        codec = &helper;
        start();
        ui.pathAnswers.push_back(path);
        e().command(cmd::Import);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, path + " is an invalid file: the decoder failed");
        EXPECT_EQ(ui.messages[0].caption, "Warning!");
        EXPECT_EQ(st().documentCount, 0);
        ui.messages.clear();
        codec = nullptr;
        start();
    }
}

TEST(HelperSandbox, AKilledHelperIsADamagedPictureToTheConverter) {
    if (!kHelperHasSeccomp) GTEST_SKIP() << "built without libseccomp";
    namespace fs = std::filesystem;
    ScratchDir folder;
    // The converter finds its helper beside itself: the hooked one, here.
    fs::copy_file(TILMORA_EXPORT_PROGRAM, folder.path("tilmora-export"));
    fs::copy_file(kProbe, folder.path("tilmora-image"));
    for (const char* program : {"tilmora-export", "tilmora-image"})
        fs::permissions(folder.path(program), fs::perms::owner_all);
    const std::string path = folder.path("pic.png");
    ASSERT_TRUE(WxImageCodec().save(path, fewColours(16, 16)));
    auto convert = [&](const std::string& probe, std::string& said) {
        const std::string command = "TILMORA_IMAGE_PROBE=" + probe + " '" +
                                    folder.path("tilmora-export") + "' '" + path + "' '" +
                                    folder.path("pic.tlm") + "' 2>&1";
        FILE* out = ::popen(command.c_str(), "r");
        said.clear();
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
        return ::pclose(out);
    };
    std::string said;
    const int fine = convert("", said);
    ASSERT_TRUE(WIFEXITED(fine) && WEXITSTATUS(fine) == 0) << said;
    fs::remove(folder.path("pic.tlm"));
    for (const char* probe : {"open", "socket", "exec"}) {
        SCOPED_TRACE(probe);
        const int status = convert(probe, said);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        EXPECT_EQ(said, path + " is an invalid file: the decoder failed\n");
        EXPECT_FALSE(fs::exists(folder.path("pic.tlm")));
    }
}

TEST(HelperSandbox, TheHelperSaysWhetherItHasItsFilter) {
    FILE* out = ::popen(("'" + imageHelperPath() + "' --version").c_str(), "r");
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
    EXPECT_EQ(::pclose(out), 0);
    EXPECT_NE(said.find(kHelperSandboxText), std::string::npos) << said;
}

}  // namespace
