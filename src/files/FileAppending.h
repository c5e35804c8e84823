#pragma once
// Adding bytes to the end of a file.
#include <cstdint>
#include <string>
#include <vector>

// Appends bytes to path, creating it when missing. Returns "" or the reason
// it failed (the system's text and a full stop).
std::string appendToFile(const std::string& path, const std::vector<uint8_t>& bytes);
