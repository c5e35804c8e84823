// Recovery copies on disk: the index, the folders and their locks, what a
// running editor writes and removes, and what an editor that died leaves.
#include "files/Recovery.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FileTestSupport.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using filetest::readFile;
using Bytes = std::vector<uint8_t>;

// The mask drops the file type bits, so a folder and a file compare by their permissions alone. If
// stat fails, the zeroed struct gives mode 0.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// A missing root counts as empty, since directory_iterator would throw on it. The order of entries
// is unspecified, so callers compare at most one folder.
std::vector<std::string> foldersIn(const std::string& root) {
    std::vector<std::string> found;
    if (!fs::exists(root)) return found;
    for (const auto& entry : fs::directory_iterator(root)) found.push_back(entry.path().string());
    return found;
}

// What an editor that was killed leaves: a child process writes copies and
// ends without a word, as SIGKILL would end it.
void leaveCopiesOfADeadEditor(const std::string& root, int count) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        // The child reports through its exit status, 1 for a failed open and 2 for a failed write,
        // because a test failure recorded in the child would not reach the parent.
        auto writer = RecoveryWriter::open(root, error);
        if (!writer) ::_exit(1);
        // Key 1 gives ten bytes of value 1, the name graphic1 and the path /home/u/g1.tlm, which
        // the abandoned copies test expects back.
        for (int key = 1; key <= count; ++key)
            writer->write(key, Bytes(10, static_cast<uint8_t>(key)),
                          RecoveryEntry{"", "graphic" + std::to_string(key),
                                        "/home/u/g" + std::to_string(key) + ".tlm", key, 1000});
        // The copies must be on disk before _exit, which skips destructors. That skipping is the
        // point: the writer gets no chance to remove its folder.
        writer->flush();
        ::_exit(writer->takeFailure().empty() ? 0 : 2);
    }
    // Waiting ensures that the child is gone, and its hold on the folder with it, before the
    // caller looks for abandoned copies.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(RecoveryIndex, RoundTripAndDamage) {
    // The second name holds a newline and a backslash, which a format of one field per line must
    // escape to get back unchanged. Its empty path is that of a graphic not yet saved.
    const std::vector<RecoveryEntry> entries = {
        {"1.tlm", "ship", "/home/u/ship.tlm", 2, 1765870000},
        {"12.tlm", "odd\nname\\", "", 1, 5},
    };
    const std::string text = recoveryIndexText(entries);
    const auto back = parseRecoveryIndex(text);
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].file, entries[i].file);
        EXPECT_EQ(back[i].name, entries[i].name);
        EXPECT_EQ(back[i].originalPath, entries[i].originalPath);
        EXPECT_EQ(back[i].frameShown, entries[i].frameShown);
        EXPECT_EQ(back[i].savedAt, entries[i].savedAt);
    }
    // Copies outside the folder, junk and bad numbers never make an entry.
    const auto damaged = parseRecoveryIndex(
        "junk\ncopy ../../etc/passwd\nname x\n\ncopy 3.tlm\nframe many\ntime -\nname y\n"
        "copy /abs.tlm\ncopy 4.tlm");
    // The name x follows a refused copy and goes with it. For 3.tlm the bad frame falls back to 1
    // and the name after the bad lines is still read. 4.tlm counts though it has no fields and no
    // final newline.
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_EQ(damaged[0].file, "3.tlm");
    EXPECT_EQ(damaged[0].name, "y");
    EXPECT_EQ(damaged[0].frameShown, 1);
    EXPECT_EQ(damaged[1].file, "4.tlm");
}

TEST(RecoveryRoot, FollowsTheStateFolderRules) {
    using Opt = std::optional<std::string>;
    // An empty or relative state folder is treated as unset, and a trailing slash is not doubled.
    // With no usable home either, the root is empty, which RecoveryWriter::open refuses.
    struct Case {
        Opt state, home;
        std::string root;
    } cases[] = {
        {"/s", "/h", "/s/tilmora/recovery"},
        {"/s/", "/h", "/s/tilmora/recovery"},
        {std::nullopt, "/h", "/h/.local/state/tilmora/recovery"},
        {"", "/h/", "/h/.local/state/tilmora/recovery"},
        {"relative", "/h", "/h/.local/state/tilmora/recovery"},
        {std::nullopt, std::nullopt, ""},
        {"relative", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(recoveryRoot(c.state, c.home), c.root);
}

TEST(RecoveryWriter, WritesPrivateCopiesAndGoesAwayAtANormalEnd) {
    ScratchDir scratch;
    // None of these folders exists yet, so open has to create the whole chain, and the modes below
    // cover the folders it made on the way.
    const std::string root = scratch.path("state/tilmora/recovery");
    std::string error;
    auto writer = RecoveryWriter::open(root, error);
    ASSERT_TRUE(writer) << error;
    const std::string folder = writer->folder();
    EXPECT_EQ(fs::path(folder).parent_path(), root);
    for (const std::string& path : {scratch.path("state/tilmora"), root, folder})
        EXPECT_EQ(modeOf(path), 0700u) << path;

    writer->write(1, Bytes{1, 2, 3}, RecoveryEntry{"", "ship", "/home/u/ship.tlm", 2, 77});
    writer->write(2, Bytes{9}, RecoveryEntry{"", "NEW01", "", 1, 78});
    // A second write under key 1 replaces both the bytes and the entry: the index still has two
    // entries, and the first now shows frame 3. The file field is left empty, as the writer names
    // the copy after its key.
    writer->write(1, Bytes{4, 5}, RecoveryEntry{"", "ship", "/home/u/ship.tlm", 3, 79});
    // Files are read only after a flush, as write by itself does not promise that they are on
    // disk.
    writer->flush();
    EXPECT_EQ(readFile(folder + "/1.tlm"), (Bytes{4, 5}));
    EXPECT_EQ(readFile(folder + "/2.tlm"), Bytes{9});
    for (const char* name : {"/1.tlm", "/2.tlm", "/index", "/lock"})
        EXPECT_EQ(modeOf(folder + name), 0600u) << name;
    const Bytes index = readFile(folder + "/index");
    auto entries = parseRecoveryIndex(std::string(index.begin(), index.end()));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].file, "1.tlm");
    EXPECT_EQ(entries[0].frameShown, 3);
    EXPECT_EQ(entries[1].name, "NEW01");

    // Removing must take the copy and its index entry together, or the index would offer a file
    // that is gone.
    writer->remove(1);
    writer->flush();
    EXPECT_FALSE(fs::exists(folder + "/1.tlm"));
    const Bytes after = readFile(folder + "/index");
    entries = parseRecoveryIndex(std::string(after.begin(), after.end()));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].file, "2.tlm");
    EXPECT_EQ(writer->takeFailure(), "");

    // While it runs, nobody else takes its copies.
    EXPECT_TRUE(findAbandonedCopies(root, "").empty());
    // Destroying the writer is the normal end: its folder goes, lock and remaining copy included,
    // so the next start finds nothing to offer.
    writer.reset();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(foldersIn(root).empty());
}

TEST(RecoveryWriter, FailuresAreToldOnce) {
    ScratchDir scratch;
    // A regular file stands where a parent folder is needed, so creating the root fails even for a
    // user whom permissions would not stop.
    std::ofstream(scratch.path("file")) << "x";
    std::string error;
    EXPECT_FALSE(RecoveryWriter::open(scratch.path("file/recovery"), error));
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the path.
    EXPECT_EQ(error.rfind(scratch.path("file"), 0), 0u) << error;
    EXPECT_FALSE(RecoveryWriter::open("", error));

    auto writer = RecoveryWriter::open(scratch.path("root"), error);
    ASSERT_TRUE(writer);
    fs::remove_all(writer->folder());  // its folder gone from under it
    // write returns nothing to check; the failure is kept until takeFailure, which hands it over
    // and clears it.
    writer->write(1, Bytes{1}, RecoveryEntry{});
    writer->flush();
    const std::string failure = writer->takeFailure();
    EXPECT_EQ(failure.rfind(writer->folder() + "/1.tlm: ", 0), 0u) << failure;
    EXPECT_EQ(writer->takeFailure(), "");
}

TEST(AbandonedCopies, OfferedOnceToOneEditorOnly) {
    ScratchDir scratch;
    const std::string root = scratch.path("recovery");
    leaveCopiesOfADeadEditor(root, 2);
    ASSERT_EQ(foldersIn(root).size(), 1u);

    std::string error;
    // This editor's own folder lies under the same root. Passing it to findAbandonedCopies leaves
    // it out of the search.
    auto mine = RecoveryWriter::open(root, error);
    ASSERT_TRUE(mine);
    {
        // The braces matter: what is found stays locked for as long as this vector lives, and
        // leaving the block lets it go.
        auto found = findAbandonedCopies(root, mine->folder());
        ASSERT_EQ(found.size(), 1u);
        ASSERT_EQ(found[0].entries().size(), 2u);
        const RecoveryEntry& first = found[0].entries()[0];
        EXPECT_EQ(first.name, "graphic1");
        EXPECT_EQ(first.originalPath, "/home/u/g1.tlm");
        EXPECT_EQ(found[0].bytesOf(first), Bytes(10, 1));
        // Held by this editor: another starting now is not offered them.
        EXPECT_TRUE(findAbandonedCopies(root, "").empty());
        // first refers into the list that forget shortens, so it must not be used after this call.
        found[0].forget(first);
        EXPECT_EQ(found[0].entries().size(), 1u);
    }
    // Let go ("Later"): offered again, without the one taken.
    {
        auto found = findAbandonedCopies(root, mine->folder());
        ASSERT_EQ(found.size(), 1u);
        // The list is read afresh from disk, so one entry here shows that forget changed the
        // folder itself and not just the object in memory.
        ASSERT_EQ(found[0].entries().size(), 1u);
        EXPECT_EQ(found[0].entries()[0].name, "graphic2");
        // discard drops the whole folder along with graphic2, which leaves this editor's folder as
        // the only one under the root.
        found[0].discard();
    }
    EXPECT_TRUE(findAbandonedCopies(root, mine->folder()).empty());
    EXPECT_EQ(foldersIn(root), std::vector<std::string>{mine->folder()});
}

}  // namespace
