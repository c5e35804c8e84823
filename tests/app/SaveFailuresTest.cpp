// Save and Export Data through the editor when writing fails in each way the
// system can make it fail: the user is told in a warning that begins with the
// path, the graphic stays modified under its old name, and the old file and
// its folder are left as they were.
#include "export/ExportData.h"
#include "support/EditorFixture.h"
#include "support/FailureInjection.h"

namespace {

using failing::kFailures;

class EditorSaveFailures : public EditorFixture {};

TEST_F(EditorSaveFailures, TheUserIsToldAndTheGraphicStaysModified) {
    struct Output {
        const char* fileName;
        int command;
    };
    const Output outputs[] = {
        {"ship.tlm", cmd::Save},     {"screen.scr", cmd::Save},     {"data.asm", cmd::ExportData},
        {"data.c", cmd::ExportData}, {"data.bin", cmd::ExportData},
    };
    std::vector<std::string> skipped;
    for (const Output& output : outputs) {
        for (const auto& f : kFailures) {
            SCOPED_TRACE(std::string(output.fileName) + ", " + f.name);
            start();
            ui.messages.clear();
            newGraphic(256, 192);
            press(PointerKind::LeftDown, 3, 3, true, false);
            release(3, 3);
            ASSERT_NE(document().modified, 0);
            const int modified = document().modified;

            failing::Scene scene(f.failure, output.fileName);
            ui.pathAnswers.push_back(scene.path);
            if (!scene.arm()) {
                skipped.push_back(f.name);
                continue;
            }
            e().command(output.command);
            scene.disarm();

            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].caption, "Warning!");
            EXPECT_EQ(ui.messages[0].text.rfind(scene.path + " ", 0), 0u) << ui.messages[0].text;
            EXPECT_NE(ui.messages[0].text.find(f.reason), std::string::npos) << ui.messages[0].text;
            EXPECT_EQ(document().modified, modified);
            EXPECT_EQ(document().name, "NEW01");
            EXPECT_EQ(document().path, "");
            EXPECT_EQ(ui.title, modified ? "NEW01*" : "NEW01");
            scene.expectNothingHarmed();
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "could not bring about: " << skipped.front();
}

}  // namespace
