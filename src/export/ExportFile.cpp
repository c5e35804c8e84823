#include "export/ExportFile.h"

#include "files/FileAppending.h"
#include "files/FileReplacing.h"

std::string writeExportFile(const std::string& path, const std::vector<uint8_t>& bytes,
                            bool append) {
    const std::string why = append ? appendToFile(path, bytes) : writeFileReplacing(path, bytes);
    return why.empty() ? "" : path + " can't be written: " + why;
}
