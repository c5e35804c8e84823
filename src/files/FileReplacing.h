#pragma once
// Replacing a file so that a failure never harms the one already there.
#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to a temporary file beside path and renames it over path. A
// new file gets the mode the umask allows, a replaced one keeps its own.
// Returns "" or the reason it failed; on failure path is as it was.
std::string writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);
