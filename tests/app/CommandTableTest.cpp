// Every command the window offers reaches the editor.
#include "app/MenuModel.h"
#include "support/EditorFixture.h"

namespace {

using CommandTable = EditorFixture;

TEST_F(CommandTable, AnswersEveryMenuItemToolAndColourButton) {
    std::vector<int> ids;
    for (const MenuDef& menu : menuBar())
        for (const MenuItemDef& item : menu.items)
            if (item.kind == ItemKind::Normal || item.kind == ItemKind::Check)
                ids.push_back(item.id);
    for (const MenuItemDef& item : assemblerMenu().items)
        if (item.kind != ItemKind::Separator) ids.push_back(item.id);
    // Id 0 is left out because the editor is expected to refuse it, as the last check shows.
    for (const ToolDef& tool : toolBar())
        if (tool.id != 0) ids.push_back(tool.id);
    for (int id = cmd::InkFirst; id <= cmd::ColourLast; ++id) ids.push_back(id);
    for (int id = cmd::GraphicFirst; id <= cmd::GraphicLast; ++id) ids.push_back(id);
    // Guards the loop below: with empty tables it would pass without checking anything.
    ASSERT_GT(ids.size(), 100u);
    // The commands run one after another on the same editor, so each meets the state the earlier
    // ones left.
    for (int id : ids) EXPECT_TRUE(e().command(id)) << id;
    // Identifiers that are no command are refused.
    EXPECT_FALSE(e().command(cmd::AssemblerMenu));
    EXPECT_FALSE(e().command(cmd::CanvasScroller));
    EXPECT_FALSE(e().command(0));
}

}  // namespace
