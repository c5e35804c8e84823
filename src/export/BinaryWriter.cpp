/*
 * Joins the encoded sections in plan order; a single section is returned directly, and no sections
 * give an empty result.
 */
#include "export/BinaryWriter.h"

std::vector<uint8_t> binaryBytes(const ExportPlan& plan) {
    if (plan.sections.size() == 1) return encodedBytes(plan.sections[0]);
    std::vector<uint8_t> out;
    for (const PlanSection& section : plan.sections) {
        const std::vector<uint8_t> bytes = encodedBytes(section);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}
