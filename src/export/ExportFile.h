#pragma once
// The one place where export files are written.
#include <cstdint>
#include <string>
#include <vector>

// Appends bytes to the end of path (created when missing), or replaces path
// through a temporary file so that a failure leaves the previous file whole.
// "" or the message for the user, beginning with the path.
std::string writeExportFile(const std::string& path, const std::vector<uint8_t>& bytes,
                            bool append);

// The same for a text: appended, it starts on a line of its own even when
// the file's last line has no line break.
std::string writeExportText(const std::string& path, const std::string& text, bool append);
