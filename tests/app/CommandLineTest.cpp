/*
 * Runs parseCommandLine over a table of argument lists and compares the action, files and refused
 * option of each result, then checks the version, help and refusal texts. The table fixes the
 * rules of order: the first option met decides the outcome, and a "--" before it ends the reading
 * of options. The rows share no state, so they can be added or moved freely.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TilmoraVersion.h"
#include "files/HelperSandbox.h"

namespace {

using Action = CommandLine::Action;
using Args = std::vector<std::string>;

// For a Refuse row, refused holds the offending argument exactly as given. files stays empty for
// anything but Run, even when names came before the option.
struct Case {
    Args arguments;
    Action action;
    Args files;
    std::string refused;
};

TEST(CommandLine, ReadsOptionsAndFiles) {
    const Case cases[] = {
        {{}, Action::Run, {}, ""},
        {{"a.tlm", "b.scr"}, Action::Run, {"a.tlm", "b.scr"}, ""},
        {{"--help"}, Action::Help, {}, ""},
        {{"--version"}, Action::Version, {}, ""},
        {{"a.tlm", "--help"}, Action::Help, {}, ""},    // options may follow files
        {{"--help", "--bogus"}, Action::Help, {}, ""},  // the first one decides
        {{"--version", "--help"}, Action::Version, {}, ""},
        {{"--bogus", "--help"}, Action::Refuse, {}, "--bogus"},
        {{"-h"}, Action::Refuse, {}, "-h"},
        {{"-"}, Action::Refuse, {}, "-"},
        {{"--help=yes"}, Action::Refuse, {}, "--help=yes"},
        {{"--HELP"}, Action::Refuse, {}, "--HELP"},
        {{"a.tlm", "-x"}, Action::Refuse, {}, "-x"},
        // After "--" nothing is an option, not even another "--".
        {{"--", "-x"}, Action::Run, {"-x"}, ""},
        {{"a.tlm", "--", "--help", "--", "-"}, Action::Run, {"a.tlm", "--help", "--", "-"}, ""},
        {{""}, Action::Run, {""}, ""},  // an empty name is the loader's to refuse
        {{"my file.tlm", "x-y.scr"}, Action::Run, {"my file.tlm", "x-y.scr"}, ""},
    };
    for (const Case& c : cases) {
        // The brackets make an empty argument visible in a failure trace, as [], and keep one name
        // with a space apart from two names.
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.files, c.files);
        EXPECT_EQ(line.refused, c.refused);
    }
}

TEST(CommandLine, TextsNameTheProgramVersionAndOption) {
    EXPECT_EQ(versionText(),
              std::string("tilmora ") + TILMORA_VERSION_TEXT + "\n" + kHelperSandboxText + "\n");
    const std::string help = helpText("tilmora");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(help.rfind("Usage: tilmora ", 0), 0u);
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("XDG_CONFIG_HOME"), std::string::npos);

    const std::string refusal = refusalText("tilmora", "--bogus");
    EXPECT_EQ(refusal.rfind("tilmora: unknown option '--bogus'\nUsage: tilmora ", 0), 0u);
}

}  // namespace
