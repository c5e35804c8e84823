/*
 * Decodes, scales and encodes pictures by asking a helper program that runs as a child process.
 * Each request goes through run() as a few words plus, where pictures are sent, their bytes; the
 * output that comes back is checked here before the caller's variable is set. The loading methods
 * pass the result through answered(), which records a reason for a failure, while scaling and
 * encoding just report that they failed. The save methods encode first and replace the file only
 * once the bytes are complete.
 */
#include "files/ProcessImageCodec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "files/FileReplacing.h"
#include "files/GifFrames.h"
#include "files/ImageWire.h"
#include "files/ProgramPath.h"
#include "model/Layer.h"

namespace {

// The helper's requests, in its command-line words.
constexpr const char* kDecode = "decode";  // decode PATH -> picture
constexpr const char* kImport = "import";  // import PATH -> picture fitted for import
constexpr const char* kPictures = "pictures";  // pictures PATH -> every frame, RGBA
// import-pictures PATH -> every frame, RGBA, each scaled to fit 256 x 192
constexpr const char* kImportPictures = "import-pictures";
constexpr const char* kScale = "scale";    // scale W H, picture in -> picture
constexpr const char* kEncode = "encode";  // encode PATH [KEY], picture in -> file bytes
// encode-gif DELAY_MS PATH [KEY], pictures in -> the bytes of an animated GIF
constexpr const char* kEncodeGif = "encode-gif";
// wait: loads, then reads one of the requests above, framed, from its input
constexpr const char* kWait = "wait";

// Reads width x height x 3 bytes from the picture, so callers refuse sides of zero or less first.
RgbImage rgbOf(const Pixmap& picture) {
    RgbImage image;
    image.width = picture.width();
    image.height = picture.height();
    image.rgb.assign(picture.data(),
                     picture.data() + static_cast<std::size_t>(image.width) * image.height * 3);
    return image;
}

// The regular-file test matters because a folder with search permission also passes X_OK.
bool isExecutable(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

ProcessImageCodec::ProcessImageCodec(std::string helper, ChildLimits childLimits)
    : helperPath(std::move(helper)), limits(childLimits) {}

// From here on run() sends its requests to a helper started in advance. A second call keeps the
// helper already waiting.
void ProcessImageCodec::keepHelperReady() {
    keepReady = true;
    if (!ready) ready = startChild(helperPath, {kWait});
}

// Without keepReady, a new child gets the words as its arguments. With it, a child started earlier
// with the word wait gets them framed at the head of its input, and is used up by this one
// request.
ChildResult ProcessImageCodec::run(const std::vector<std::string>& words,
                                   const std::vector<uint8_t>& input, ProgressStep step) const {
    ChildLimits guarded = limits;
    if (Progress* watching = progress)
        guarded.stillWanted = [watching, step] { return watching->report(step, -1.0); };
    if (!keepReady) return runChild(helperPath, words, input, guarded);
    std::unique_ptr<StartedChild> helper = std::move(ready);
    // The waiting helper may have ended in the meantime; then another is started for this request.
    if (!helper || !helper->running()) helper = startChild(helperPath, {kWait});
    std::vector<uint8_t> request = requestMessage(words);
    request.insert(request.end(), input.begin(), input.end());
    ChildResult answer = finishChild(std::move(helper), request, guarded);
    // Started once the answer is in, so that the next request finds a helper already loading or
    // loaded.
    ready = startChild(helperPath, {kWait});
    return answer;
}

// Turns a result into yes or no and sets failed to the reason. Clearing it first keeps an earlier
// request's reason from standing for this one; it stays empty on success, when the user stopped
// the request, and when the output holds no failure message.
bool ProcessImageCodec::answered(const ChildResult& r) const {
    failed.clear();
    if (r.exitedZero) return true;
    if (r.stopped) return false;  // the user's choice: no reason to give
    if (r.timedOut) failed = "the decoder took too long";
    else if (r.signalled) failed = "the decoder failed";
    else if (const auto failure = readFailureMessage(r.output)) failed = failureReason(*failure);
    return false;
}

// out is assigned after both checks, so a failed load leaves the caller's image as it was.
bool ProcessImageCodec::load(const std::string& path, RgbImage& out) const {
    const ChildResult r = run({kDecode, path}, {});
    if (!answered(r)) return false;
    auto image = readRgbMessage(r.output);
    if (!image) return false;
    out = std::move(*image);
    return true;
}

bool ProcessImageCodec::loadForImport(const std::string& path, RgbImage& out) const {
    const ChildResult r = run({kImport, path}, {});
    if (!answered(r)) return false;
    auto image = readRgbMessage(r.output, kMaxWidth, kMaxHeight);
    if (!image) return false;
    out = std::move(*image);
    return true;
}

bool ProcessImageCodec::loadPictures(const std::string& path,
                                     std::vector<RgbaImage>& out) const {
    const ChildResult r = run({kPictures, path}, {});
    if (!answered(r)) return false;
    auto pictures = readRgbaMessages(r.output);
    if (!pictures) return false;
    out = std::move(*pictures);
    return true;
}

bool ProcessImageCodec::loadPicturesForImport(const std::string& path,
                                              std::vector<RgbaImage>& out) const {
    const ChildResult r = run({kImportPictures, path}, {});
    if (!answered(r)) return false;
    auto pictures = readRgbaMessages(r.output);
    if (!pictures) return false;
    // One picture beyond the graphic limits refuses the whole list, before any of it reaches out.
    for (const RgbaImage& picture : *pictures)
        if (picture.width > kMaxWidth || picture.height > kMaxHeight) return false;
    out = std::move(*pictures);
    return true;
}

// An empty RgbImage stands for failure, also when the helper answers with another size than asked
// for, so callers must check the size they get, as loadImage does. failed is not touched here.
RgbImage ProcessImageCodec::rescale(const RgbImage& image, int width, int height) const {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        image.width <= 0 || image.height <= 0 || !holdsWholeRgb(image))
        return RgbImage{};
    const ChildResult r = run({kScale, std::to_string(width), std::to_string(height)},
                              rgbMessage(image), ProgressStep::Scale);
    if (!r.exitedZero) return RgbImage{};
    auto scaled = readRgbMessage(r.output, width, height);
    if (!scaled || scaled->width != width || scaled->height != height) return RgbImage{};
    return std::move(*scaled);
}

bool ProcessImageCodec::encode(const std::string& path, const Pixmap& picture,
                               std::vector<uint8_t>& out) const {
    if (picture.width() <= 0 || picture.height() <= 0) return false;
    ChildResult r = run({kEncode, path}, rgbMessage(rgbOf(picture)));
    // A helper that ends well but sends nothing counts as failed, or save() would replace the file
    // with an empty one.
    if (!r.exitedZero || r.output.empty()) return false;
    out = std::move(r.output);
    return true;
}

bool ProcessImageCodec::encodeKeyed(const std::string& path, const Pixmap& picture, Rgb key,
                                    std::vector<uint8_t>& out) const {
    if (picture.width() <= 0 || picture.height() <= 0) return false;
    ChildResult r = run({kEncode, path, colourWord(key)}, rgbMessage(rgbOf(picture)));
    if (!r.exitedZero || r.output.empty()) return false;
    out = std::move(r.output);
    return true;
}

bool ProcessImageCodec::encodeAnimation(const std::vector<Pixmap>& pictures, int delayMs,
                                        std::optional<Rgb> key, std::vector<uint8_t>& out) const {
    if (pictures.empty() || pictures.size() > kMaxAnimationPictures || delayMs < 0) return false;
    std::vector<uint8_t> input;
    for (const Pixmap& p : pictures) {
        if (p.width() <= 0 || p.height() <= 0 || p.width() != pictures[0].width() ||
            p.height() != pictures[0].height())
            return false;
        const std::vector<uint8_t> message = rgbMessage(rgbOf(p));
        input.insert(input.end(), message.begin(), message.end());
    }
    // A fixed name fills the PATH word, since the bytes come back here and the caller decides
    // where they go.
    std::vector<std::string> args = {kEncodeGif, std::to_string(delayMs), "animation.gif"};
    if (key) args.push_back(colourWord(*key));
    ChildResult r = run(args, input);
    if (!r.exitedZero || r.output.empty()) return false;
    // With transparent pixels each picture must be cleared before the next
    // is drawn, or the ones before show through its holes.
    if (key && !setGifFrameControls(r.output, {}, true)) return false;
    out = std::move(r.output);
    return true;
}

bool ProcessImageCodec::saveKeyed(const std::string& path, const Pixmap& picture, Rgb key) const {
    std::vector<uint8_t> bytes;
    // writeFileReplacing returns an empty text on success, and && keeps it from running when
    // encoding failed, so the old file stays.
    return encodeKeyed(path, picture, key, bytes) && writeFileReplacing(path, bytes).empty();
}

bool ProcessImageCodec::saveAnimation(const std::string& path, const std::vector<Pixmap>& pictures,
                                      int delayMs, std::optional<Rgb> key) const {
    std::vector<uint8_t> bytes;
    return encodeAnimation(pictures, delayMs, key, bytes) &&
           writeFileReplacing(path, bytes).empty();
}

bool ProcessImageCodec::saveTimedAnimation(const std::string& path,
                                           const std::vector<Pixmap>& pictures,
                                           const std::vector<int>& delaysMs,
                                           std::optional<Rgb> key) const {
    if (delaysMs.size() != pictures.size() || pictures.empty()) return false;
    std::vector<int> hundredths;
    // GIF delays count hundredths of a second, rounded here to the nearest: 44 ms gives 4, 45 ms
    // gives 5, and a negative delay becomes 0.
    for (int ms : delaysMs) hundredths.push_back(ms < 0 ? 0 : (ms + 5) / 10);
    std::vector<uint8_t> bytes;
    // The encoder takes one delay for all pictures, so it gets the first, and the separate ones
    // are put in afterwards, before the file is written.
    return encodeAnimation(pictures, delaysMs[0], key, bytes) &&
           setGifFrameControls(bytes, hundredths, key.has_value()) &&
           writeFileReplacing(path, bytes).empty();
}

bool ProcessImageCodec::save(const std::string& path, const Pixmap& picture) const {
    std::vector<uint8_t> bytes;
    return encode(path, picture, bytes) && writeFileReplacing(path, bytes).empty();
}

// Six capital hex digits, red first: {255, 128, 0} gives FF8000.
std::string colourWord(Rgb colour) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string word;
    for (uint8_t c : {colour.r, colour.g, colour.b}) {
        word += kHex[c >> 4];
        word += kHex[c & 15];
    }
    return word;
}

std::optional<Rgb> colourFromWord(const std::string& word) {
    if (word.size() != 6) return std::nullopt;
    uint8_t v[3] = {};
    for (std::size_t i = 0; i < 6; ++i) {
        const char c = word[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        // Two digits go to each byte, the high one first: for "80" the byte becomes 8, then 8 * 16
        // + 0 = 128.
        v[i / 2] = static_cast<uint8_t>(v[i / 2] * 16 + d);
    }
    return Rgb{v[0], v[1], v[2]};
}

// Looks beside the program first, then in libexec: for /usr/bin/x that is /usr/bin/, then
// /usr/bin/../libexec/tilmora/. When neither holds an executable, the path beside the program is
// still returned, so a result doesn't prove that the helper exists.
std::string imageHelperPath(std::string_view programPath) {
    const std::string program(programPath.empty() ? runningProgramPath("") : programPath);
    const std::size_t slash = program.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    const std::string beside = folder + "tilmora-image";
    if (isExecutable(beside)) return beside;
    const std::string installed = folder + "../libexec/tilmora/tilmora-image";
    if (isExecutable(installed)) return installed;
    return beside;
}
