#include "files/ui/WxImageCodec.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/palette.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// wxImage takes ownership of a malloc'd buffer.
wxImage toWxImage(int width, int height, const uint8_t* rgb) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    auto* data = static_cast<unsigned char*>(std::malloc(bytes ? bytes : 1));
    if (!data) return wxImage();
    if (bytes) std::memcpy(data, rgb, bytes);
    return wxImage(width, height, data, false);
}

RgbImage fromWxImage(const wxImage& image) {
    RgbImage out;
    out.width = image.GetWidth();
    out.height = image.GetHeight();
    const unsigned char* data = image.GetData();
    // Transparency is ignored: a pixel keeps the colour stored under it.
    out.rgb.assign(data, data + static_cast<size_t>(out.width) * out.height * 3);
    return out;
}

// GIF is written only with a palette; the pictures the editor writes hold few
// colours, so an exact palette of them is built. More than 256 colours: no GIF.
bool giveExactPalette(wxImage& image) {
    std::map<unsigned long, int> index;
    const unsigned char* data = image.GetData();
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned long key = (static_cast<unsigned long>(data[i * 3]) << 16) |
                                  (static_cast<unsigned long>(data[i * 3 + 1]) << 8) |
                                  data[i * 3 + 2];
        if (index.emplace(key, static_cast<int>(index.size())).second && index.size() > 256)
            return false;
    }
    std::vector<unsigned char> r(index.size()), g(index.size()), b(index.size());
    for (const auto& [key, i] : index) {
        r[i] = static_cast<unsigned char>(key >> 16);
        g[i] = static_cast<unsigned char>(key >> 8);
        b[i] = static_cast<unsigned char>(key);
    }
    image.SetPalette(wxPalette(static_cast<int>(index.size()), r.data(), g.data(), b.data()));
    return true;
}

bool hasExtension(const wxString& path, const char* ext) {
    return path.AfterLast('/').AfterLast('.').Lower() == ext && path.AfterLast('/').Contains(".");
}

}  // namespace

WxImageCodec::WxImageCodec() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
}

bool WxImageCodec::load(const std::string& path, RgbImage& out) const {
    wxLogNull quiet;  // failures are reported by the caller, in its own words
    wxImage image;
    if (!image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_ANY) || !image.IsOk() ||
        image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    out = fromWxImage(image);
    return true;
}

RgbImage WxImageCodec::rescale(const RgbImage& image, int width, int height) const {
    if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return RgbImage{};
    wxImage source = toWxImage(image.width, image.height, image.rgb.data());
    if (!source.IsOk()) return RgbImage{};
    return fromWxImage(source.Scale(width, height, wxIMAGE_QUALITY_NEAREST));
}

bool WxImageCodec::save(const std::string& path, const Pixmap& picture) const {
    if (picture.width() <= 0 || picture.height() <= 0) return false;
    wxLogNull quiet;
    wxImage image = toWxImage(picture.width(), picture.height(), picture.data());
    if (!image.IsOk()) return false;
    const wxString name = wxString::FromUTF8(path);
    if (hasExtension(name, "gif") && !giveExactPalette(image)) return false;
    return image.SaveFile(name);
}
