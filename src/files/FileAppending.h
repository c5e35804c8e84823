#pragma once
// Adding bytes to the end of a file.
#include <cstdint>
#include <string>
#include <vector>

// Appends bytes to path, creating it when missing. A failure leaves the file
// at its old length (and a file it created is removed again), so a failed
// append adds nothing. With startOnNewLine, a file whose last byte is not a
// line feed gets one before the bytes, so appended text never continues the
// file's last line. Returns "" or the reason it failed (the system's text and
// a full stop).
std::string appendToFile(const std::string& path, const std::vector<uint8_t>& bytes,
                         bool startOnNewLine = false);
