#pragma once
// The program's own graphic file, read from and written to bytes in memory.
// The reader takes the bytes it was given and never uses one it did not read.
#include <cstdint>
#include <string>
#include <vector>

#include "files/LoadResult.h"
#include "model/Document.h"

LoadResult readNative(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> writeNative(const Document& document);
