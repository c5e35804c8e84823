#include "files/ui/WxImageCodec.h"

#include <wx/anidecod.h>
#include <wx/gifdecod.h>
#include <wx/wfstream.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/xpmdecod.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/FileReplacing.h"
#include "files/FrameComposer.h"
#include "files/ImageFit.h"
#include "files/ImageWire.h"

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

// The picture with its transparency: its alpha channel, or alpha 0 where it
// shows its mask colour.
RgbaImage rgbaFromWxImage(const wxImage& image) {
    RgbaImage out;
    out.width = image.GetWidth();
    out.height = image.GetHeight();
    const size_t pixels = static_cast<size_t>(out.width) * out.height;
    out.rgba.resize(pixels * 4);
    const unsigned char* data = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const bool masked = image.HasMask();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(),
                        mb = image.GetMaskBlue();
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = data + i * 3;
        uint8_t* q = &out.rgba[i * 4];
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
        q[3] = alpha ? alpha[i] : 255;
        if (masked && p[0] == mr && p[1] == mg && p[2] == mb) q[3] = 0;
    }
    return out;
}

bool isGifFile(const std::vector<uint8_t>& file) {
    return file.size() >= 6 &&
           (std::memcmp(file.data(), "GIF87a", 6) == 0 || std::memcmp(file.data(), "GIF89a", 6) == 0);
}

FrameDisposal disposalOf(wxAnimationDisposal disposal) {
    switch (disposal) {
        case wxANIM_TOBACKGROUND: return FrameDisposal::Clear;
        case wxANIM_TOPREVIOUS: return FrameDisposal::Restore;
        default: return FrameDisposal::Keep;
    }
}

// The frames of an animated GIF, composed on its canvas; false when it is not
// one (a GIF of one frame is read as any picture).
bool readGifFrames(const std::vector<uint8_t>& file, std::vector<RgbaImage>& out) {
    wxLogNull quiet;
    wxMemoryInputStream stream(file.data(), file.size());
    if (!stream.IsOk()) return false;
    wxGIFDecoder decoder;
    if (decoder.LoadGIF(stream) != wxGIF_OK) return false;
    const unsigned count = decoder.GetFrameCount();
    const wxSize size = decoder.GetAnimationSize();
    if (count < 2 || size.GetWidth() <= 0 || size.GetHeight() <= 0) return false;
    std::vector<AnimationPatch> patches;
    for (unsigned i = 0; i < count; ++i) {
        // The limits count every frame: as many as keep within them.
        if (!picturesWithinLimits(i + 1, size.GetWidth(), size.GetHeight())) break;
        wxImage frame;
        if (!decoder.ConvertToImage(i, &frame) || !frame.IsOk()) return false;
        const wxPoint at = decoder.GetFramePosition(i);
        patches.push_back(
            {rgbaFromWxImage(frame), at.x, at.y, disposalOf(decoder.GetDisposalMethod(i))});
    }
    out = composeAnimation(size.GetWidth(), size.GetHeight(), patches);
    return !out.empty();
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

// An XPM file's strings, the lines of its picture. The toolkit's own file
// reader gathers them by copying within one buffer with overlapping strncpy,
// whose result depends on where the buffer lies: the same file decoded in two
// processes came out different. Here the strings are gathered into a buffer of
// their own (comments outside strings skipped, as the toolkit does) and handed
// to the toolkit's decoder.
bool readXpm(const std::string& text, wxImage& image) {
    if (text.compare(0, 9, "/* XPM */") != 0) return false;
    std::vector<std::string> strings;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            if (end == std::string::npos) break;
            at = end + 1;
        } else if (text[at] == '"') {
            const std::size_t end = text.find('"', at + 1);
            if (end == std::string::npos) break;
            strings.push_back(text.substr(at + 1, end - at - 1));
            at = end;
        }
    }
    if (strings.empty()) return false;
    std::vector<const char*> lines;
    for (const std::string& line : strings) lines.push_back(line.c_str());
    lines.push_back(nullptr);
    wxXPMDecoder decoder;
    image = decoder.ReadData(lines.data());
    return image.IsOk();
}

// While it lives, the toolkit's first error or warning message is kept
// instead of shown: a decoder's reason for refusing a file.
// Only the message is kept: no time stamp is formatted, no file is opened.
class CollectedLog : public wxLog {
public:
    explicit CollectedLog(std::string& into)
        : into(into), previous(wxLog::SetActiveTarget(this)), wasEnabled(wxLog::EnableLogging(true)) {
        into.clear();
    }
    CollectedLog(const CollectedLog&) = delete;
    CollectedLog& operator=(const CollectedLog&) = delete;
    ~CollectedLog() override {
        wxLog::SetActiveTarget(previous);
        wxLog::EnableLogging(wasEnabled);
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
        // The first says most (the format's own words); the rest repeat it
        // in general terms.
        if (level > wxLOG_Warning || !into.empty()) return;
        into = message.utf8_string();
    }

private:
    std::string& into;
    wxLog* previous;
    bool wasEnabled;
};

// A picture file's bytes, decoded in memory: nothing here opens a file. What
// the decoders say on the way is left in words.
bool readPicture(const std::vector<uint8_t>& file, wxImage& image, std::string& words) {
    CollectedLog collected(words);  // failures are reported by the caller, in its own words
    bool read = false;
    if (file.size() >= 9 && std::memcmp(file.data(), "/* XPM */", 9) == 0) {
        read = readXpm(std::string(file.begin(), file.end()), image);
    } else {
        wxMemoryInputStream stream(file.data(), file.size());
        read = image.LoadFile(stream, wxBITMAP_TYPE_ANY);
    }
    return read && image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

bool hasExtension(const wxString& path, const char* ext) {
    return path.AfterLast('/').AfterLast('.').Lower() == ext && path.AfterLast('/').Contains(".");
}

}  // namespace

bool WxImageCodec::knownPicture(const std::vector<uint8_t>& file) {
    if (file.size() >= 9 && std::memcmp(file.data(), "/* XPM */", 9) == 0) return true;
    wxLogNull quiet;
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node;
         node = node->GetNext()) {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        wxMemoryInputStream stream(file.data(), file.size());
        if (handler->CanRead(stream)) return true;
    }
    return false;
}

WxImageCodec::WxImageCodec() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
}

bool WxImageCodec::load(const std::string& path, RgbImage& out) const {
    return decode(fileBytes(path), out);
}

bool WxImageCodec::decode(const std::vector<uint8_t>& file, RgbImage& out) const {
    wxImage image;
    if (!readPicture(file, image, words)) return false;
    out = fromWxImage(image);
    return true;
}

// What loading and then rescaling gives, without two copies of the whole
// picture on the way (a 2048 x 1536 photograph is 9 MB): the toolkit scales
// the picture it decoded, made first into plain RGB as rescale is given it.
bool WxImageCodec::loadForImport(const std::string& path, RgbImage& out) const {
    return decodeForImport(fileBytes(path), out);
}

bool WxImageCodec::decodeForImport(const std::vector<uint8_t>& file, RgbImage& out) const {
    wxImage image;
    if (!readPicture(file, image, words)) return false;
    const FittedSize size = fittedSize(image.GetWidth(), image.GetHeight());
    if (size.width <= 0 || size.height <= 0) return false;
    if (size.rescale) {
        if (image.HasAlpha()) image.ClearAlpha();
        image.SetMask(false);
        image.Rescale(size.width, size.height, wxIMAGE_QUALITY_NEAREST);
        if (!image.IsOk()) return false;
    }
    out = fromWxImage(image);
    return true;
}

bool WxImageCodec::loadPictures(const std::string& path, std::vector<RgbaImage>& out) const {
    return decodePictures(fileBytes(path), out);
}

bool WxImageCodec::decodePictures(const std::vector<uint8_t>& file,
                                  std::vector<RgbaImage>& out) const {
    if (isGifFile(file) && readGifFrames(file, out)) return true;
    wxImage image;
    if (!readPicture(file, image, words)) return false;
    if (!picturesWithinLimits(1, image.GetWidth(), image.GetHeight())) return false;
    out.clear();
    out.push_back(rgbaFromWxImage(image));
    return true;
}

bool WxImageCodec::loadPicturesForImport(const std::string& path,
                                         std::vector<RgbaImage>& out) const {
    return decodePicturesForImport(fileBytes(path), out);
}

bool WxImageCodec::decodePicturesForImport(const std::vector<uint8_t>& file,
                                           std::vector<RgbaImage>& out) const {
    std::vector<RgbaImage> frames;
    if (isGifFile(file) && readGifFrames(file, frames)) {
        for (RgbaImage& frame : frames) {
            const FittedSize size = fittedSize(frame.width, frame.height);
            if (size.width <= 0 || size.height <= 0) return false;
            if (size.rescale) frame = scalePicture(*this, frame, size.width, size.height);
            if (frame.width != size.width || frame.height != size.height) return false;
        }
        out = std::move(frames);
        return true;
    }
    wxImage image;
    if (!readPicture(file, image, words)) return false;
    const FittedSize size = fittedSize(image.GetWidth(), image.GetHeight());
    if (size.width <= 0 || size.height <= 0) return false;
    out.clear();
    if (size.rescale && (image.HasAlpha() || image.HasMask())) {
        // Colours and alpha each scaled as scalePicture scales them (the
        // toolkit would weigh the colours by their alpha).
        RgbaImage scaled = scalePicture(*this, rgbaFromWxImage(image), size.width, size.height);
        if (scaled.width != size.width || scaled.height != size.height) return false;
        out.push_back(std::move(scaled));
        return true;
    }
    if (size.rescale) {
        image.Rescale(size.width, size.height, wxIMAGE_QUALITY_NEAREST);
        if (!image.IsOk()) return false;
    }
    out.push_back(rgbaFromWxImage(image));
    return true;
}

RgbImage WxImageCodec::rescale(const RgbImage& image, int width, int height) const {
    if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return RgbImage{};
    wxImage source = toWxImage(image.width, image.height, image.rgb.data());
    if (!source.IsOk()) return RgbImage{};
    return fromWxImage(source.Scale(width, height, wxIMAGE_QUALITY_NEAREST));
}

bool WxImageCodec::encode(const std::string& path, const RgbImage& picture,
                          std::vector<uint8_t>& out) const {
    return encode(path, picture, std::nullopt, out);
}

bool WxImageCodec::encode(const std::string& path, const RgbImage& picture, std::optional<Rgb> key,
                          std::vector<uint8_t>& out) const {
    if (picture.width <= 0 || picture.height <= 0 || !holdsWholeRgb(picture)) return false;
    wxLogNull quiet;
    wxImage image = toWxImage(picture.width, picture.height, picture.rgb.data());
    if (!image.IsOk()) return false;
    const wxString name = wxString::FromUTF8(path);
    const wxString base = name.AfterLast('/');
    if (!base.Contains(".")) return false;
    wxImageHandler* handler = wxImage::FindHandler(base.AfterLast('.').Lower(), wxBITMAP_TYPE_ANY);
    if (!handler) return false;
    if (key) image.SetMaskColour(key->r, key->g, key->b);
    if (hasExtension(name, "gif") && !giveExactPalette(image)) return false;
    // Saving by name would record it; some formats (XPM) write it into the file.
    image.SetOption(wxIMAGE_OPTION_FILENAME, name);
    wxMemoryOutputStream stream;
    if (!image.SaveFile(stream, handler->GetType())) return false;
    out.resize(stream.GetLength());
    if (!out.empty()) stream.CopyTo(out.data(), out.size());
    return !out.empty();
}

bool WxImageCodec::encodeAnimation(const std::vector<RgbImage>& pictures, int delayMs,
                                   std::optional<Rgb> key, std::vector<uint8_t>& out) const {
    if (pictures.empty() || delayMs < 0) return false;
    wxLogNull quiet;
    wxImageArray images;
    for (const RgbImage& picture : pictures) {
        if (picture.width <= 0 || picture.height <= 0 || !holdsWholeRgb(picture) ||
            picture.width != pictures[0].width || picture.height != pictures[0].height)
            return false;
        wxImage image = toWxImage(picture.width, picture.height, picture.rgb.data());
        if (!image.IsOk()) return false;
        if (key) image.SetMaskColour(key->r, key->g, key->b);
        if (!giveExactPalette(image)) return false;
        images.Add(image);
    }
    wxGIFHandler gif;
    wxMemoryOutputStream stream;
    if (!gif.SaveAnimation(images, &stream, false, delayMs)) return false;
    out.resize(stream.GetLength());
    if (!out.empty()) stream.CopyTo(out.data(), out.size());
    return !out.empty();
}

bool WxImageCodec::save(const std::string& path, const Pixmap& picture) const {
    RgbImage image;
    image.width = picture.width();
    image.height = picture.height();
    image.rgb.assign(picture.data(),
                     picture.data() + static_cast<size_t>(image.width) * image.height * 3);
    std::vector<uint8_t> bytes;
    return encode(path, image, bytes) && writeFileReplacing(path, bytes).empty();
}
