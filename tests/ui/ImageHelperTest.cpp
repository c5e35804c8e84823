// Pictures decoded by tilmora-image, in a process of its own: the same
// pixels and bytes as decoding in this process, and damaged files of every
// import format end in an answer, never in harm to the program.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "files/ProcessImageCodec.h"
#include "files/ui/WxImageCodec.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

using namespace uitest;

// Four colours, so that every format (GIF too) holds it exactly.
Pixmap fewColours(int w, int h) {
    const Rgb colours[4] = {{0, 0, 0}, {200, 0, 0}, {0, 200, 200}, {248, 248, 248}};
    return pixmap(w, h, [&](int x, int y) { return colours[(x / 3 + y * 3) % 4]; });
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

RgbImage rgbOf(const Pixmap& picture) {
    return rgbImage(picture.width(), picture.height(),
                    [&](int x, int y) { return picture.get(x, y); });
}

const char* const kFormats[] = {"png", "bmp", "gif", "jpg", "pcx", "tif", "xpm"};

// Both ways of asking: a helper started for the request, and one started
// ahead and waiting for it (as the editor keeps one).
class ImageHelperModes : public ::testing::TestWithParam<bool> {};

TEST_P(ImageHelperModes, GivesWhatDecodingInThisProcessGives) {
    ScratchDir folder;
    const WxImageCodec here;
    ProcessImageCodec apart(imageHelperPath());
    if (GetParam()) apart.keepHelperReady();
    const Pixmap small = fewColours(37, 23);
    const Pixmap large = fewColours(600, 300);  // Import scales it down
    for (const char* ext : kFormats) {
        SCOPED_TRACE(ext);
        const std::string path = folder.path(std::string("pic.") + ext);
        const std::string bigPath = folder.path(std::string("big.") + ext);
        ASSERT_TRUE(here.save(path, small));
        ASSERT_TRUE(here.save(bigPath, large));
        RgbImage want, got;
        ASSERT_TRUE(here.load(path, want));
        ASSERT_TRUE(apart.load(path, got));
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.rgb, want.rgb);
        if (std::string(ext) != "jpg") {
            // Lossless: exactly the picture, also in wide XPM lines.
            ASSERT_TRUE(apart.load(bigPath, got));
            EXPECT_EQ(got.rgb, rgbOf(large).rgb);
        }
        ASSERT_TRUE(here.loadForImport(bigPath, want));
        ASSERT_TRUE(apart.loadForImport(bigPath, got));
        EXPECT_EQ(got.width, 256);
        EXPECT_EQ(got.rgb, want.rgb);

        // Encoding gives the same file, byte for byte (an XPM names its array
        // after the file, so both are asked for the same name).
        std::vector<uint8_t> encodedHere, encodedApart;
        ASSERT_TRUE(here.encode(path, rgbOf(small), encodedHere));
        ASSERT_TRUE(apart.encode(path, small, encodedApart));
        if (std::string(ext) == "pcx") {
            // The toolkit's PCX writer leaves bytes of its header unset (what
            // memory held), so two encodings differ there; the pictures agree.
            writeBytes(folder.path("apart.pcx"), encodedApart);
            RgbImage fromApart, fromHere;
            ASSERT_TRUE(here.load(folder.path("apart.pcx"), fromApart));
            ASSERT_TRUE(here.load(path, fromHere));
            EXPECT_EQ(fromApart.rgb, fromHere.rgb);
            EXPECT_EQ(encodedApart.size(), encodedHere.size());
        } else {
            EXPECT_EQ(encodedApart, encodedHere);
            EXPECT_EQ(encodedHere, fileBytes(path));
        }
    }
    // Import's picture is the decoded one rescaled, transparent ones too
    // (their pixels keep the colour stored under them).
    for (const char* ext : {"png", "gif", "bmp"}) {
        SCOPED_TRACE(ext);
        const std::string path = folder.path(std::string("keyed.") + ext);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(here.encode(path, rgbOf(large), Rgb{200, 0, 0}, bytes));
        writeBytes(path, bytes);
        RgbImage stepByStep, atOnce;
        ASSERT_TRUE(here.ImageCodec::loadForImport(path, stepByStep));
        ASSERT_TRUE(here.loadForImport(path, atOnce));
        EXPECT_EQ(atOnce.width, 256);
        EXPECT_EQ(atOnce.rgb, stepByStep.rgb);
    }
    const RgbImage scaledHere = here.rescale(rgbOf(large), 100, 40);
    const RgbImage scaledApart = apart.rescale(rgbOf(large), 100, 40);
    EXPECT_EQ(scaledApart.rgb, scaledHere.rgb);
}
INSTANTIATE_TEST_SUITE_P(ImageHelper, ImageHelperModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Waiting" : "Started"; });

// The helpers this process started, by their process ids.
std::vector<pid_t> childHelpers() {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        long parent = 0;
        if (!(stat >> pid >> name >> state >> parent)) continue;
        if (parent == ::getpid() && name == "(tilmora-image)")
            found.push_back(static_cast<pid_t>(std::stol(pid)));
    }
    return found;
}

// A waiting helper that is gone when its request comes (killed, say) is
// replaced: the request is answered all the same.
TEST(ImageHelper, AWaitingHelperThatDiedIsReplaced) {
    ScratchDir folder;
    const WxImageCodec here;
    ASSERT_TRUE(here.save(folder.path("pic.png"), fewColours(10, 10)));
    ProcessImageCodec codec(imageHelperPath());
    codec.keepHelperReady();
    const std::vector<pid_t> waiting = childHelpers();
    ASSERT_EQ(waiting.size(), 1u);
    ::kill(waiting[0], SIGKILL);
    ::usleep(100 * 1000);
    RgbImage got;
    ASSERT_TRUE(codec.load(folder.path("pic.png"), got));
    EXPECT_EQ(got.rgb, rgbOf(fewColours(10, 10)).rgb);
    EXPECT_EQ(childHelpers().size(), 1u);  // the next one, waiting
}

// Truncated and mutated files of every format, and files that declare absurd
// sizes: each ends in a picture that fits the screen or in a refusal.
TEST(ImageHelper, DamagedPicturesEndInAnAnswer) {
    ScratchDir folder;
    const WxImageCodec here;
    ProcessImageCodec apart(imageHelperPath());
    apart.keepHelperReady();  // as the editor asks
    std::mt19937 random(2026);
    int tried = 0, refused = 0;
    auto tryFile = [&](const std::string& path) {
        RgbImage out;
        ++tried;
        if (!apart.loadForImport(path, out)) {
            ++refused;
            // Every refusal comes with its reason, from inside the sandbox.
            EXPECT_FALSE(apart.lastFailure().empty()) << path;
            return;
        }
        EXPECT_TRUE(out.width > 0 && out.width <= 256 && out.height > 0 && out.height <= 192)
            << path;
    };
    for (const char* ext : kFormats) {
        const std::string good = folder.path(std::string("good.") + ext);
        ASSERT_TRUE(here.save(good, fewColours(40, 30)));
        const std::vector<uint8_t> bytes = fileBytes(good);
        const std::string damaged = folder.path(std::string("damaged.") + ext);
        for (std::size_t cut : {std::size_t{1}, std::size_t{8}, std::size_t{20}, std::size_t{40},
                                bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
            writeBytes(damaged, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
            tryFile(damaged);
        }
        for (int round = 0; round < 25; ++round) {
            std::vector<uint8_t> mutated = bytes;
            const int flips = 1 + round % 6;
            for (int i = 0; i < flips; ++i)
                mutated[random() % std::min<std::size_t>(mutated.size(), 64 + round * 40)] =
                    static_cast<uint8_t>(random());
            writeBytes(damaged, mutated);
            tryFile(damaged);
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(tried, refused);

    // Absurd sizes are refused before a decoder sees them.
    const std::vector<uint8_t> hugePng = {0x89, 'P',  'N', 'G', 13,  10, 26, 10,   0,    0, 0,
                                          13,   'I',  'H', 'D', 'R', 0,  0,  0x4E, 0x20, 0, 0,
                                          0x4E, 0x20, 8,   2,   0,   0,  0,  0,    0,    0, 0};
    writeBytes(folder.path("huge.png"), hugePng);
    RgbImage out;
    EXPECT_FALSE(apart.loadForImport(folder.path("huge.png"), out));
    EXPECT_FALSE(apart.load(folder.path("huge.png"), out));
    EXPECT_EQ(apart.lastFailure(), "20000 \u00d7 20000 pixels is beyond the 16384-pixel limit");
    {
        std::ofstream big(folder.path("big.bmp"), std::ios::binary);
        big << "BM";
    }
    std::filesystem::resize_file(folder.path("big.bmp"), (std::uintmax_t{64} << 20) + 1);  // sparse
    EXPECT_FALSE(apart.loadForImport(folder.path("big.bmp"), out));
    EXPECT_EQ(apart.lastFailure(), "the file is larger than 64 MB");
}

// In the window: a damaged picture among open graphics is one message; the
// graphics already open stay.
TEST(ImageHelper, TheWindowKeepsItsGraphicsWhenAPictureIsDamaged) {
    ScratchDir folder;
    const WxImageCodec here;
    ASSERT_TRUE(here.save(folder.path("fine.png"), fewColours(16, 16)));
    std::vector<uint8_t> bytes = fileBytes(folder.path("fine.png"));
    bytes.resize(bytes.size() / 2);
    writeBytes(folder.path("cut.gif"), bytes);
    bytes.resize(12);
    bytes[0] = 'G';  // a GIF header that claims 65535 x 65535 pixels
    bytes[1] = 'I';
    bytes[2] = 'F';
    bytes[3] = '8';
    bytes[4] = '9';
    bytes[5] = 'a';
    bytes[6] = bytes[7] = bytes[8] = bytes[9] = 0xFF;
    writeBytes(folder.path("huge.gif"), bytes);

    TestFrame frame;
    {
        DialogScript dialogs;
        dialogs.file(folder.path("fine.png"));
        dialogs.importDialog();
        command(*frame, cmd::Import);
    }
    ASSERT_EQ(frame->editor().state().documentCount, 1);
    // The damaged one with the reason the helper gives; the one too large says so
    // before any decoder sees it.
    for (const auto& [name, says] :
         {std::pair<std::string, std::string>{"cut.gif", " is an invalid file: truncated"},
          {"huge.gif", " is an invalid file: 65535 \u00d7 65535 pixels is beyond the "
                       "16384-pixel limit"}}) {
        DialogScript dialogs;
        dialogs.file(folder.path(name));
        dialogs.message(folder.path(name) + says, "Warning!");
        command(*frame, cmd::Import);
    }
    EXPECT_EQ(frame->editor().state().documentCount, 1);
    EXPECT_EQ(frame->GetTitle(), "fine*");  // the imported graphic, unsaved
}

}  // namespace
