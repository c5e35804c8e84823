/*
 * Appends to or replaces an export file through the file helpers, whose empty result means
 * success, and puts the path before a failure reason.
 */
#include "export/ExportFile.h"

#include "files/FileAppending.h"
#include "files/FileReplacing.h"

std::string writeExportFile(const std::string& path, const std::vector<uint8_t>& bytes,
                            bool append) {
    const std::string why = append ? appendToFile(path, bytes) : writeFileReplacing(path, bytes);
    return why.empty() ? "" : path + " can't be written: " + why;
}

std::string writeExportText(const std::string& path, const std::string& text, bool append) {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    // Only appending needs the line-break flag, since a replaced file keeps no earlier line.
    const std::string why = append ? appendToFile(path, bytes, true) : writeFileReplacing(path, bytes);
    return why.empty() ? "" : path + " can't be written: " + why;
}
