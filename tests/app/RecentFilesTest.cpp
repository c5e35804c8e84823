// The Recent files list: its rules, its file under the XDG state folder, and
// the submenu through the editor.
#include <filesystem>
#include <fstream>
#include <map>

#include "app/RecentFiles.h"
#include "files/GraphicFiles.h"
#include "support/EditorFixture.h"

namespace {

// The tests go from the bare list, through its file and the choice of that file's path, up to the
// editor's submenu. Opening or saving a graphic moves its path to the front, and the editor then
// shows the list and, if it was given a list file, stores it. The menu tests therefore compare
// what the fake UI was shown with what a fresh list reads from disk. Twelve additions here leave
// entries 11 down to 2, and adding 5 again moves it without growing the list.
TEST(RecentFilesList, NewestFirstOnceAndAtMostTen) {
    RecentFiles list;
    for (int i = 0; i < 12; ++i) list.add("/g/" + std::to_string(i) + ".tlm");
    ASSERT_EQ(list.paths().size(), 10u);
    EXPECT_EQ(list.paths().front(), "/g/11.tlm");
    EXPECT_EQ(list.paths().back(), "/g/2.tlm");
    list.add("/g/5.tlm");
    EXPECT_EQ(list.paths().size(), 10u);
    EXPECT_EQ(list.paths()[0], "/g/5.tlm");
    EXPECT_EQ(std::count(list.paths().begin(), list.paths().end(), "/g/5.tlm"), 1);
    list.remove("/g/5.tlm");
    EXPECT_EQ(list.paths().size(), 9u);
    EXPECT_EQ(list.paths()[0], "/g/11.tlm");
}

TEST(RecentFilesList, KeptInAFileOfItsOwnInAFolderMadeForIt) {
    ScratchDir scratch;
    const std::string file = scratch.path("state/tilmora/recent-files");
    RecentFiles list;
    list.add("/a b/one.tlm");
    list.add("/two.scr");
    list.add("/bad\nname.tlm");  // cannot be kept one a line
    // store returns the error text, so an empty string means success; the path with a line break
    // is left out without counting as a failure.
    ASSERT_EQ(list.store(file), "");
    RecentFiles read;
    read.load(file);
    EXPECT_EQ(read.paths(), (std::vector<std::string>{"/two.scr", "/a b/one.tlm"}));
    // No file, or a folder where the file should be: an empty list.
    read.load(scratch.path("none"));
    // read still held two paths from the load before, so this also shows that load replaces the
    // list instead of adding to it.
    EXPECT_TRUE(read.paths().empty());
    read.load(scratch.path("state"));
    EXPECT_TRUE(read.paths().empty());
    EXPECT_NE(list.store(scratch.path("state")), "");  // a folder is refused
}

// An XDG_STATE_HOME that is empty or relative counts as unset and HOME is used instead; with
// neither there is no path at all.
TEST(RecentFilesList, PathFollowsTheXdgStateFolder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string path;
    } cases[] = {
        {{{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/s/tilmora/recent-files"},
        {{{"HOME", "/h"}}, "/h/.local/state/tilmora/recent-files"},
        {{{"XDG_STATE_HOME", ""}, {"HOME", "/h"}}, "/h/.local/state/tilmora/recent-files"},
        {{{"XDG_STATE_HOME", "rel"}, {"HOME", "/h"}}, "/h/.local/state/tilmora/recent-files"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const EnvironmentLookup lookup =
            [&c](const std::string& name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            // Keeps an unset variable apart from one set to an empty string, as the cases cover
            // both.
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(recentFilesPath(lookup), c.path);
    }
}

class RecentFilesMenu : public EditorFixture {
protected:
    ScratchDir scratch;
    std::string listFile;
    void SetUp() override {
        EditorFixture::SetUp();
        // Only the path is set here: each test decides whether to hand it to the editor, and the
        // folder does not exist yet.
        listFile = scratch.path("state/tilmora/recent-files");
    }
    // Writes the file without going through the editor, so it does not enter the recent list.
    std::string saved(const std::string& name) {
        const std::string path = scratch.path(name);
        Document d(16, 8, false, 1);
        EXPECT_EQ(saveGraphic(d, path), "");
        return path;
    }
    std::vector<std::string> onDisk() {
        RecentFiles list;
        list.load(listFile);
        return list.paths();
    }
};

TEST_F(RecentFilesMenu, OpenedAndSavedFilesComeFirstAndReopen) {
    const std::string one = saved("one.tlm"), two = saved("two.tlm");
    e().useRecentFiles(listFile);
    EXPECT_TRUE(ui.recentShown.empty());
    ui.pathAnswers.push_back(one);
    e().command(cmd::Load);
    e().openCommandLine({two});
    EXPECT_EQ(ui.recentShown, (std::vector<std::string>{two, one}));
    EXPECT_EQ(onDisk(), ui.recentShown);
    // Saving under a new name puts that name first.
    const std::string three = scratch.path("three.tlm");
    ui.pathAnswers.push_back(three);
    e().command(cmd::Save);
    EXPECT_EQ(ui.recentShown, (std::vector<std::string>{three, two, one}));
    // Entry 3 opens one.tlm again, which comes first.
    e().command(cmd::RecentFirst + 2);
    // one.tlm was still open, and choosing it opens it a second time: the others are the first
    // one.tlm and two.tlm, now saved as three.tlm.
    EXPECT_EQ(st().documentCount, 3);
    EXPECT_EQ(document().path, one);
    EXPECT_EQ(ui.recentShown, (std::vector<std::string>{one, three, two}));
    // A new editor reads the list back.
    ui = FakeUi{};
    // The fake UI was cleared first, so the entries seen below can only come from the list file.
    start();
    e().useRecentFiles(listFile);
    EXPECT_EQ(ui.recentShown, (std::vector<std::string>{one, three, two}));
    // Entries past the list do nothing.
    e().command(cmd::RecentLast);
    EXPECT_EQ(st().documentCount, 0);
}

TEST_F(RecentFilesMenu, AFileThatIsGoneIsToldAndLeavesTheList) {
    const std::string one = saved("one.tlm"), two = saved("two.tlm");
    e().useRecentFiles(listFile);
    e().openCommandLine({one, two});
    std::filesystem::remove(one);
    // The list is two, one, so the second entry is the deleted file.
    e().command(cmd::RecentFirst + 1);
    // The graphic already open from that file stays open; only the list entry goes.
    EXPECT_EQ(st().documentCount, 2);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.recentShown, (std::vector<std::string>{two}));
    EXPECT_EQ(onDisk(), ui.recentShown);
}

TEST_F(RecentFilesMenu, WithoutAListFileNothingIsWritten) {
    const std::string one = saved("one.tlm");
    e().openCommandLine({one});
    EXPECT_EQ(ui.recentShown, (std::vector<std::string>{one}));
    // The list still works in memory, but without useRecentFiles not even the folder is made.
    EXPECT_FALSE(std::filesystem::exists(scratch.path("state")));
}

}  // namespace
