#pragma once
// Image files decoded and encoded in a separate process, tilmora-image, so
// that no damaged picture can take the calling program down: a crash, a
// hang, a limit hit or garbage from the helper is an ordinary failure here.
// The helper never writes a file: encoded pictures come back as bytes and
// are written here, through the safe replacing every save uses.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/ChildProcess.h"
#include "files/ImageCodec.h"

// The most pictures one animation request carries (a ping-pong cycle of the
// 32 frames a graphic may have is 62).
constexpr std::size_t kMaxAnimationPictures = 64;

// A colour on the helper's command line: six hex digits, RRGGBB.
std::string colourWord(Rgb colour);
std::optional<Rgb> colourFromWord(const std::string& word);

class ProcessImageCodec : public ImageCodec {
public:
    // helperPath names the tilmora-image program.
    explicit ProcessImageCodec(std::string helperPath, ChildLimits limits = {});
    bool load(const std::string& path, RgbImage& out) const override;
    RgbImage rescale(const RgbImage& image, int width, int height) const override;
    bool save(const std::string& path, const Pixmap& picture) const override;
    bool loadForImport(const std::string& path, RgbImage& out) const override;
    bool loadPictures(const std::string& path, std::vector<RgbaImage>& out) const override;
    bool loadPicturesForImport(const std::string& path,
                               std::vector<RgbaImage>& out) const override;
    bool saveKeyed(const std::string& path, const Pixmap& picture, Rgb key) const override;
    bool saveAnimation(const std::string& path, const std::vector<Pixmap>& pictures, int delayMs,
                       std::optional<Rgb> key) const override;
    bool saveTimedAnimation(const std::string& path, const std::vector<Pixmap>& pictures,
                            const std::vector<int>& delaysMs,
                            std::optional<Rgb> key) const override;

    // The picture encoded as the file path would hold it (the format follows
    // path's extension; the file itself is not touched).
    bool encode(const std::string& path, const Pixmap& picture, std::vector<uint8_t>& out) const;
    // The same with the pixels of colour key transparent.
    bool encodeKeyed(const std::string& path, const Pixmap& picture, Rgb key,
                     std::vector<uint8_t>& out) const;
    // An animated GIF of pictures (one size, at most kMaxAnimationPictures),
    // each shown delayMs.
    bool encodeAnimation(const std::vector<Pixmap>& pictures, int delayMs, std::optional<Rgb> key,
                         std::vector<uint8_t>& out) const;

    const std::string& helper() const { return helperPath; }
    std::string lastFailure() const override { return failed; }

    // From now on a helper is kept started ahead, loaded and waiting for the
    // next request: the toolkit's image code brings its whole library with
    // it, some 50 ms to load, which the user then does not wait for. Every
    // request still has a helper process of its own; the next one is started
    // as soon as one has answered.
    void keepHelperReady();

private:
    // The helper's answer to the request words (its arguments) and input.
    // Its waits are reported as step.
    ChildResult run(const std::vector<std::string>& words, const std::vector<uint8_t>& input,
                    ProgressStep step = ProgressStep::Decode) const;

    // An answer to a decoding request: true when it is complete; else the
    // reason, as far as it tells one, is kept for lastFailure.
    bool answered(const ChildResult& r) const;

    std::string helperPath;
    ChildLimits limits;
    mutable std::string failed;
    bool keepReady = false;
    mutable std::unique_ptr<StartedChild> ready;
};

// The tilmora-image that belongs to the program whose executable is
// programPath: the one beside it, else the installed one in
// ../libexec/tilmora/ from its folder. programPath "" asks the system for the
// running program's own path.
std::string imageHelperPath(std::string_view programPath = {});
