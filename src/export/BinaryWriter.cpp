#include "export/BinaryWriter.h"

#include "export/ExportFile.h"
#include "export/ExportLayout.h"

std::vector<uint8_t> binaryBytes(const Document& document, const OutputOptions& options,
                                 uint8_t attributeMask) {
    std::vector<uint8_t> out;
    if (options.Z88dksize == 1) {
        const auto size = z88dkSizeBytes(document);
        out.assign(size.begin(), size.end());
    }
    const std::vector<uint8_t> bytes = buildExportBytes(document, options, attributeMask);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

std::string writeBinary(const Document& document, const std::string& path,
                        const OutputOptions& options, uint8_t attributeMask) {
    return writeExportFile(path, binaryBytes(document, options, attributeMask),
                           options.Append == 1);
}
