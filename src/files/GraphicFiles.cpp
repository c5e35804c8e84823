// Opening and saving whole graphics: choosing the format by the file type of
// the path and reading the file into memory.
#include "files/GraphicFiles.h"

#include <sys/stat.h>

#include <cstdio>

#include "files/ByteOrder.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/ImageImport.h"
#include "pack/Zx0.h"

namespace {

constexpr size_t kNativeReadLimit = 45000;
constexpr size_t kScreenReadLimit = 6913;  // one more than a screen, to spot bigger files
// Packed data a little larger than the most it may unpack to (bytes that do
// not shrink grow by their codes), and one more to spot bigger files.
constexpr size_t kPackedReadLimit = kZx0MaxUnpacked + kZx0MaxUnpacked / 8 + 64;

LoadResult failure(std::string text) {
    LoadResult r;
    r.error = std::move(text);
    return r;
}

// Reads at most limit bytes of an open file; false on a read error.
bool readUpTo(std::FILE* file, size_t limit, std::vector<uint8_t>& out) {
    out.resize(limit);
    const size_t got = std::fread(out.data(), 1, limit, file);
    out.resize(got);
    return !std::ferror(file);
}

LoadResult readUnpacked(const std::string& path, const std::vector<uint8_t>& bytes, FileKind kind) {
    return kind == FileKind::Native ? readNative(path, bytes) : readScreen(path, bytes);
}

// A packed file says nothing of its direction: forward data is tried first,
// then backwards; when neither gives a graphic the forward reading's fault
// is reported.
LoadResult readPacked(const std::string& path, const std::vector<uint8_t>& bytes, FileKind kind) {
    if (bytes.size() >= kPackedReadLimit) return failure(path + " is too large to be packed data.");
    const Zx0Unpacked forward = zx0Unpack(bytes, false);
    LoadResult result;
    if (forward.error.empty()) {
        result = readUnpacked(path, forward.bytes, kind);
        if (result.document) return result;
    }
    const Zx0Unpacked backwards = zx0Unpack(bytes, true);
    if (backwards.error.empty()) {
        LoadResult back = readUnpacked(path, backwards.bytes, kind);
        if (back.document) return back;
    }
    if (!forward.error.empty()) return failure(path + " is damaged: " + forward.error);
    return result;
}

// The bytes of path as saved: packed when asked or its name ends in ".zx0".
std::string writeSaved(const std::string& path, const std::vector<uint8_t>& bytes,
                       SavePacking packing) {
    if (packing == SavePacking::ByName && !isPackedPath(path))
        return writeFileReplacing(path, bytes);
    const Zx0Checked packed = zx0PackChecked(bytes, packing == SavePacking::Zx0Backwards);
    if (!packed.error.empty()) return "ZX0 packing failed, " + packed.error;
    return writeFileReplacing(path, packed.packed.bytes);
}

}  // namespace

LoadResult loadGraphic(const std::string& path, const ImageCodec* codec) {
    return loadGraphic(path, codec, ImportSettings{});
}

LoadResult loadGraphic(const std::string& path, const ImageCodec* codec,
                       const ImportSettings& import) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    struct stat st;
    if (file && (::fstat(::fileno(file), &st) != 0 || S_ISDIR(st.st_mode))) {
        std::fclose(file);
        file = nullptr;
    }
    if (!file) return failure(path + " doesn't exist!");

    const FileType* type = fileTypeOf(path);
    const FileKind kind = type && type->read ? type->kind : FileKind::Binary;
    const bool packed =
        isPackedPath(path) && (kind == FileKind::Native || kind == FileKind::Screen);
    size_t limit = 0;
    if (packed) limit = kPackedReadLimit;
    else if (kind == FileKind::Native) limit = kNativeReadLimit;
    else if (kind == FileKind::Screen) limit = kScreenReadLimit;

    std::vector<uint8_t> bytes;
    const bool readOk = limit == 0 || readUpTo(file, limit, bytes);
    std::fclose(file);
    if (!readOk) return failure(path + " doesn't exist!");

    LoadResult result;
    switch (kind) {
        case FileKind::Picture: return importImageFile(path, codec, import);
        case FileKind::Native:
        case FileKind::Screen:
            result = packed ? readPacked(path, bytes, kind) : readUnpacked(path, bytes, kind);
            break;
        case FileKind::Assembler:
        case FileKind::C:
        case FileKind::Binary: return failure(invalidFileText(path, "not a Tilmora graphic"));
        case FileKind::Map:
            return failure(invalidFileText(path, "a map, not a graphic (Open map opens it)"));
    }

    if (result.document) {
        result.document->name = graphicNameFromPath(unpackedPath(path));
        result.document->path = path;
        result.document->pathIsOwn = true;
    }
    return result;
}

std::string saveGraphic(Document& document, const std::string& path, SavePacking packing) {
    if (!document.firstFrame) return path + " can't be saved: the graphic has no frame.";

    if (isScreenPath(path)) {
        const Layer& first = *document.firstFrame;
        if (first.width != 256 || first.height != 192)
            return path +
                   " can't be saved as a screen snapshot: only 256x192 graphics fit a screen.";
        const std::string why = writeSaved(path, writeScreen(document), packing);
        if (!why.empty()) return path + " can't be saved: " + why;
        document.markSaved();
        return "";
    }

    const std::vector<uint8_t> bytes = writeNative(document);
    const std::string why = writeSaved(path, bytes, packing);
    if (!why.empty()) return path + " can't be saved: " + why;
    // The header holds what was written; keep it on the first frame as well.
    document.firstFrame->planes = static_cast<int>(readLe16(&bytes[6]));
    document.firstFrame->lastFrame = static_cast<int>(readLe16(&bytes[8]));
    document.name = graphicNameFromPath(unpackedPath(path));
    document.markSaved();
    return "";
}
