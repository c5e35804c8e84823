/*
 * Checks and normalises stored option values before they steer the export's loops.
 */
#include "export/OutputOptions.h"

bool isPriorityOrder(const std::array<int, 5>& order) {
    std::array<bool, 5> seen{};
    for (int key : order) {
        // The range test comes first because key then indexes seen.
        if (key < 0 || key > 4 || seen[key]) return false;
        seen[key] = true;
    }
    return true;
}

int interleaveKey(int interleave) {
    return (interleave >= 0 && interleave <= 5 && interleave != 3) ? interleave : 0;
}
