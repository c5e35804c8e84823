#pragma once
// Screen snapshots (.scr), read from and written to bytes in memory. The
// reader takes the bytes it was given and never uses one it did not read.
#include <cstdint>
#include <string>
#include <vector>

#include "files/LoadResult.h"
#include "model/Document.h"

LoadResult readScreen(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> writeScreen(const Document& document);
