// tilmora-export's options live in one table: --help and the manual page are
// written from it and the parser knows no other, so none of them can name
// an option the others lack.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "cli/ExportCommand.h"
#include "cli/OptionTable.h"

namespace {

std::set<std::string> tableNames() {
    std::set<std::string> names;
    for (const CliOption& o : cliOptions()) names.insert(o.name);
    return names;
}

// The options --help lists: each line that begins with two spaces and an
// option.
std::set<std::string> helpNames() {
    std::ostringstream out, err;
    EXPECT_EQ(runExportCommand({"--help"}, out, err, nullptr), kExitDone);
    std::set<std::string> names;
    std::istringstream lines(out.str());
    const std::regex option("^  (--[a-z0-9-]+)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, option)) names.insert(m[1]);
    }
    return names;
}

// The options the built manual page lists: the tag of each .TP paragraph in
// the OPTIONS section.
std::set<std::string> manualNames() {
    std::ifstream in(TILMORA_EXPORT_MANUAL);
    EXPECT_TRUE(in) << TILMORA_EXPORT_MANUAL;
    std::set<std::string> names;
    bool inOptions = false, tag = false;
    const std::regex option(R"(^\.B[IR]? ((\\-)+[a-z0-9\\-]+))");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (tag) {
            std::smatch m;
            if (std::regex_search(line, m, option))
                names.insert(std::regex_replace(std::string(m[1]), std::regex(R"(\\-)"), "-"));
        }
        tag = line == ".TP";
    }
    return names;
}

TEST(OptionTable, HelpAndManualPageListEveryOptionOfTheTable) {
    const std::set<std::string> table = tableNames();
    EXPECT_EQ(helpNames(), table);
    EXPECT_EQ(manualNames(), table);
    for (const char* name : {"--preset", "--format", "--const", "--shifts", "--locate", "--mask",
                             "--method", "--key-colour", "--sheet-cell", "--map-part"})
        EXPECT_EQ(table.count(name), 1u) << name;
}

TEST(OptionTable, TheParserKnowsTheTableAndNothingElse) {
    for (const CliOption& o : cliOptions()) {
        if (o.group == OptionGroup::Maps) continue;  // taken out before the export's parser
        std::vector<std::string> args = {o.name};
        if (*o.value) args.push_back("x");
        args.insert(args.end(), {"in.tlm", "out.asm"});
        const ParsedRequest parsed = parseExportArguments(args);
        EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos)
            << o.name << ": " << parsed.error;
    }
    for (const char* stranger : {"--colour", "--preset-name", "--map-part"})
        EXPECT_EQ(parseExportArguments({stranger, "in.tlm", "out.asm"}).error,
                  std::string("unknown option ") + stranger);
}

TEST(OptionTable, HelpLinesFitEightyColumns) {
    std::ostringstream out, err;
    runExportCommand({"--help"}, out, err, nullptr);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace
