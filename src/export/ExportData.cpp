#include "export/ExportData.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "export/AsmWriter.h"
#include "export/BinaryWriter.h"
#include "export/CWriter.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"

ExportFormat exportFormatForPath(const std::string& path) {
    const std::string extension = upperExtension(path);
    if (extension == "ASM") return ExportFormat::Assembler;
    if (extension == "BIN") return ExportFormat::Binary;
    return ExportFormat::C;
}

std::string exportData(const Document& document, const std::string& path,
                       const OutputOptions& options, int asmType, uint8_t attributeMask) {
    switch (exportFormatForPath(path)) {
        case ExportFormat::Assembler:
            return writeAsmSource(document, path, options, asmType, attributeMask);
        case ExportFormat::Binary: return writeBinary(document, path, options, attributeMask);
        case ExportFormat::C: break;
    }
    return writeCSource(document, path, options, attributeMask);
}

std::string writeExportFile(const std::string& path, const std::vector<uint8_t>& bytes,
                            bool append) {
    const std::string failed = path + " can't be written: ";
    if (!append) {
        const std::string why = writeFileReplacing(path, bytes);
        return why.empty() ? "" : failed + why;
    }
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return failed + std::strerror(errno) + ".";
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    const int writeError = written == bytes.size() ? 0 : (errno ? errno : EIO);
    const bool closed = std::fclose(file) == 0;
    if (writeError) return failed + std::strerror(writeError) + ".";
    if (!closed) return failed + std::strerror(errno) + ".";
    return "";
}
