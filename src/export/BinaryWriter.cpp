#include "export/BinaryWriter.h"

#include "export/ExportFile.h"
#include "export/ExportLayout.h"

std::vector<uint8_t> binaryBytes(const Document& document, const OutputOptions& options,
                                 uint8_t attributeMask) {
    return renderPlan(customPlan(document, options, attributeMask));
}

std::string writeBinary(const Document& document, const std::string& path,
                        const OutputOptions& options, uint8_t attributeMask) {
    return writeExportFile(path, binaryBytes(document, options, attributeMask),
                           options.Append == 1);
}
