// The assembler dialects: the menu, the editor's command, the settings
// reader, the command line and the writer all take their list from the one
// table, so a dialect added as a row reaches each of them.
#include <gtest/gtest.h>

#include <sstream>

#include "app/MenuModel.h"
#include "app/Settings.h"
#include "cli/ExportCommand.h"
#include "export/AsmDialects.h"
#include "export/AsmWriter.h"
#include "support/CustomPlan.h"
#include "support/EditorFixture.h"

namespace {

TEST(AsmDialects, TheMenuIsTheTable) {
    const std::vector<MenuItemDef>& items = assemblerMenu().items;
    // The menu position runs apart from the table row, because a separator takes a menu item of
    // its own.
    size_t at = 0;
    for (int i = 0; i < kAsmDialects; ++i) {
        const AsmDialect& d = kAsmDialectTable[i];
        SCOPED_TRACE(d.word);
        if (d.separatorBefore) {
            ASSERT_LT(at, items.size());
            EXPECT_EQ(items[at++].kind, ItemKind::Separator);
        }
        ASSERT_LT(at, items.size());
        const MenuItemDef& item = items[at++];
        // The command is the row number added to a base, so the order of the table decides which
        // command chooses which dialect.
        EXPECT_EQ(item.id, cmd::AsmFirst + i);
        EXPECT_STREQ(item.label, d.menuLabel);
        EXPECT_STREQ(item.help, d.menuHelp);
        EXPECT_EQ(item.kind, ItemKind::Check);
    }
    // Nothing may follow the last dialect; an extra item would otherwise go unnoticed.
    EXPECT_EQ(at, items.size());
}

TEST(AsmDialects, TheCommandLineTakesEveryWordAndItsHelpListsThem) {
    for (int i = 0; i < kAsmDialects; ++i) {
        const ParsedRequest parsed =
            parseExportArguments({"--asm", kAsmDialectTable[i].word, "in.tlm", "out.asm"});
        ASSERT_TRUE(parsed.request) << parsed.error;
        // The stored type is the row number itself, so moving a row changes what a stored number
        // means.
        EXPECT_EQ(parsed.request->asmType, i) << kAsmDialectTable[i].word;
    }
    EXPECT_EQ(parseExportArguments({"--asm", "nonsense", "in.tlm", "out.asm"}).error,
              "bad value for --asm: nonsense");
    std::ostringstream out, err;
    ASSERT_EQ(runExportCommand({"--help"}, out, err, nullptr), kExitDone);
    // This literal pins the words and their order, so a new row in the table must be added here by
    // hand. The check after it takes its list from asmDialectWords().
    EXPECT_NE(out.str().find("  --asm generic|tasm|ez80|tniasm|hex-dollar|hex-0x|tasm-hex|"
                             "tniasm-hex\n"),
              std::string::npos);
    EXPECT_NE(out.str().find("  --asm " + asmDialectWords() + "\n"), std::string::npos);
}

TEST(AsmDialects, TheSettingsTakeEveryDialectAndNoMore) {
    // Runs one value past the last row on purpose: that one is refused and the setting keeps its
    // default.
    for (int value = 0; value <= kAsmDialects; ++value) {
        const Settings s =
            parseSettings(settingsText("; Tilmora\nAsmType=" + std::to_string(value) + ";\n"));
        EXPECT_EQ(s.output.custom.AsmType,
                  value < kAsmDialects ? value : Settings{}.output.custom.AsmType)
            << value;
    }
}

class AsmDialectCommands : public EditorFixture {};

TEST_F(AsmDialectCommands, EachIsChosenByItsCommandAndWrittenItsWay) {
    // The export below needs a document to write.
    newGraphic(8, 8);
    for (int i = 0; i < kAsmDialects; ++i) {
        const AsmDialect& d = kAsmDialectTable[i];
        SCOPED_TRACE(d.word);
        e().command(cmd::AsmFirst + i);
        EXPECT_EQ(ui.status[0], d.status);
        EXPECT_EQ(st().settings.output.custom.AsmType, i);
        // Choosing one dialect must also clear the check on the one chosen before.
        for (int other = 0; other < kAsmDialects; ++other)
            EXPECT_EQ(e().commandState(cmd::AsmFirst + other).checked, other == i) << other;

        // The newline in front of the directive makes sure it is found at the start of a line, not
        // inside other text.
        const std::string text = asmSource(planExport(document(), st().settings.output));
        EXPECT_NE(text.find(std::string("\n") + d.directive), std::string::npos) << text;
        // Compares two truths: a dialect with a target must name it, and one without must not
        // write a target line at all.
        EXPECT_EQ(text.find(d.target ? d.target : "; Target Assembler:") != std::string::npos,
                  d.target != nullptr)
            << text;
    }
    // The dialects' commands are a range with room for rows to come; only
    // the table's rows are commands.
    EXPECT_FALSE(e().command(cmd::AsmFirst + kAsmDialects));
    // The refused command leaves the choice at the last dialect the loop set.
    EXPECT_EQ(st().settings.output.custom.AsmType, kAsmDialects - 1);
}

}  // namespace
