#pragma once
// Raw binary export: the bytes of the plan's sections one after another, as
// their encoding stores them; no header but the plan's own.
#include <cstdint>
#include <vector>

#include "export/ExportPlan.h"

std::vector<uint8_t> binaryBytes(const ExportPlan& plan);
