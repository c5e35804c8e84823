/*
 * Renders an AGD plan as decimal source text, with plan.text choosing the keyword and the numbers
 * per line, and builds the upper-case prefix for constant names.
 */
#include "export/EngineText.h"

#include <cctype>
#include <vector>

#include "export/ExportLayout.h"

std::string constantPrefix(std::string_view name) {
    std::string prefix = exportIdentifier(name);
    // toupper is undefined for negative values, so a char passes through unsigned char first.
    for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return prefix + "_";
}

namespace {

// Lines of perLine numbers, each indented to the column after the keyword.
std::string numberLines(const std::vector<uint8_t>& values, size_t perLine) {
    const std::string indent(16, ' ');
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        text += i % perLine == 0 ? indent : " ";
        text += std::to_string(values[i]);
        // With 16 per line, index 15 ends a line; the last value ends a shorter one, and an empty
        // list gives no text.
        if (i % perLine == perLine - 1 || i + 1 == values.size()) text += "\n";
    }
    return text;
}

}  // namespace

std::string engineText(const ExportPlan& plan) {
    const std::vector<uint8_t> values = renderPlan(plan);
    switch (plan.text) {
        case PlanText::AgdSprite: {
            std::string keyword = "DEFINESPRITE    " + std::to_string(plan.frames);
            return keyword + "\n" + numberLines(values, 16);
        }
        case PlanText::AgdFont: return "DEFINEFONT\n" + numberLines(values, 8);
        case PlanText::Bytes: break;
    }
    return "";
}
