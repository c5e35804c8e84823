#pragma once
// Image files decoded and encoded in a separate process, tilmora-image, so
// that no damaged picture can take the calling program down: a crash, a
// hang, a limit hit or garbage from the helper is an ordinary failure here.
// The helper never writes a file: encoded pictures come back as bytes and
// are written here, through the safe replacing every save uses.
#include <string>
#include <string_view>
#include <vector>

#include "files/ChildProcess.h"
#include "files/ImageCodec.h"

class ProcessImageCodec : public ImageCodec {
public:
    // helperPath names the tilmora-image program.
    explicit ProcessImageCodec(std::string helperPath, ChildLimits limits = {});
    bool load(const std::string& path, RgbImage& out) const override;
    RgbImage rescale(const RgbImage& image, int width, int height) const override;
    bool save(const std::string& path, const Pixmap& picture) const override;
    bool loadForImport(const std::string& path, RgbImage& out) const override;

    // The picture encoded as the file path would hold it (the format follows
    // path's extension; the file itself is not touched).
    bool encode(const std::string& path, const Pixmap& picture, std::vector<uint8_t>& out) const;

    const std::string& helper() const { return helperPath; }

private:
    std::string helperPath;
    ChildLimits limits;
};

// The tilmora-image that belongs to the program whose executable is
// programPath: the one beside it, else the installed one in
// ../libexec/tilmora/ from its folder. programPath "" asks the system for the
// running program's own path.
std::string imageHelperPath(std::string_view programPath = {});
