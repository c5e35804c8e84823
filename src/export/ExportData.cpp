#include "export/ExportData.h"

#include "export/AsmWriter.h"
#include "export/BinaryWriter.h"
#include "export/CWriter.h"
#include "files/FileNames.h"

ExportFormat exportFormatForPath(const std::string& path) {
    const std::string extension = upperExtension(path);
    if (extension == "ASM") return ExportFormat::Assembler;
    if (extension == "BIN") return ExportFormat::Binary;
    return ExportFormat::C;
}

std::string exportDocument(const Document& document, const std::string& path,
                           const OutputOptions& options, int asmType, uint8_t attributeMask) {
    switch (exportFormatForPath(path)) {
        case ExportFormat::Assembler:
            return writeAsmSource(document, path, options, asmType, attributeMask);
        case ExportFormat::Binary: return writeBinary(document, path, options, attributeMask);
        case ExportFormat::C: break;
    }
    return writeCSource(document, path, options, attributeMask);
}
