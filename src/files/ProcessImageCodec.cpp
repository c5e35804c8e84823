#include "files/ProcessImageCodec.h"

// Not wired up yet: every request fails, as a helper that cannot be started would.
ProcessImageCodec::ProcessImageCodec(std::string helper) : helperPath(std::move(helper)) {}

bool ProcessImageCodec::load(const std::string&, RgbImage&) const { return false; }

RgbImage ProcessImageCodec::rescale(const RgbImage&, int, int) const { return {}; }

bool ProcessImageCodec::save(const std::string&, const Pixmap&) const { return false; }

std::string imageHelperPath(std::string_view programPath) {
    const std::size_t slash = programPath.rfind('/');
    std::string path(slash == std::string_view::npos ? std::string_view()
                                                     : programPath.substr(0, slash + 1));
    return path + "tilmora-image";
}
