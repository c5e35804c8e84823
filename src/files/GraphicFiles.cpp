// Opening and saving whole graphics: choosing the format by the file type of
// the path and reading the file into memory.
#include "files/GraphicFiles.h"

#include <sys/stat.h>

#include <cstdio>

#include "files/ByteOrder.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/ImageImport.h"

namespace {

constexpr size_t kNativeReadLimit = 45000;
constexpr size_t kScreenReadLimit = 6913;  // one more than a screen, to spot bigger files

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
    size_t limit = 0;
    if (kind == FileKind::Native) limit = kNativeReadLimit;
    else if (kind == FileKind::Screen) limit = kScreenReadLimit;

    std::vector<uint8_t> bytes;
    const bool readOk = limit == 0 || readUpTo(file, limit, bytes);
    std::fclose(file);
    if (!readOk) return failure(path + " doesn't exist!");

    LoadResult result;
    switch (kind) {
        case FileKind::Picture: return importImageFile(path, codec, import);
        case FileKind::Native: result = readNative(path, bytes); break;
        case FileKind::Screen: result = readScreen(path, bytes); break;
        case FileKind::Assembler:
        case FileKind::C:
        case FileKind::Binary: return failure(invalidFileText(path, "not a Tilmora graphic"));
    }

    if (result.document) {
        result.document->name = graphicNameFromPath(path);
        result.document->path = path;
        result.document->pathIsOwn = true;
        result.document->modified = 0;
    }
    return result;
}

std::string saveGraphic(Document& document, const std::string& path) {
    if (!document.firstFrame) return path + " can't be saved: the graphic has no frame.";

    if (isScreenPath(path)) {
        const Layer& first = *document.firstFrame;
        if (first.width != 256 || first.height != 192)
            return path +
                   " can't be saved as a screen snapshot: only 256x192 graphics fit a screen.";
        const std::string why = writeFileReplacing(path, writeScreen(document));
        if (!why.empty()) return path + " can't be saved: " + why;
        document.modified = 0;
        return "";
    }

    const std::vector<uint8_t> bytes = writeNative(document);
    const std::string why = writeFileReplacing(path, bytes);
    if (!why.empty()) return path + " can't be saved: " + why;
    // The header holds what was written; keep it on the first frame as well.
    document.firstFrame->planes = static_cast<int>(readLe16(&bytes[6]));
    document.firstFrame->lastFrame = static_cast<int>(readLe16(&bytes[8]));
    document.name = graphicNameFromPath(path);
    document.modified = 0;
    return "";
}
