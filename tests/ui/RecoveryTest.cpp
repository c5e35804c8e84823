// Recovery copies with real processes: an editor draws, its copy is
// written, the process is killed with SIGKILL, and the next editor offers the
// copy back and restores the drawn pixels; an editor running at the same
// time is never offered another live editor's copies. And the real program
// starts quietly, keeping its copies under XDG_STATE_HOME.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "files/Recovery.h"
#include "map/MapDocument.h"

using namespace uitest;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildVariable = "TILMORA_RECOVERY_CHILD";

std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The copies listed in the index of every editor folder under root.
std::vector<RecoveryEntry> listedCopies(const std::string& root) {
    std::vector<RecoveryEntry> all;
    if (!fs::exists(root)) return all;
    for (const auto& folder : fs::directory_iterator(root)) {
        const auto entries = parseRecoveryIndex(textOf(folder.path().string() + "/index"));
        all.insert(all.end(), entries.begin(), entries.end());
    }
    return all;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs && !done(); waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return done();
}

// Starts program with args and extra environment; its output goes to log.
// Everything is made ready before the fork: the child only execs.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const std::string& log) {
    std::vector<std::string> settings = environment;
    for (char** e = environ; *e; ++e) settings.emplace_back(*e);  // the first of a name wins
    std::vector<char*> envp, argv;
    for (std::string& s : settings) envp.push_back(&s[0]);
    envp.push_back(nullptr);
    std::vector<std::string> words = args;
    for (std::string& a : words) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t child = ::fork();
    if (child == 0) {
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (fd >= 0) ::close(fd);
    return child;
}

void kill9(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// Graphic pixel (x, y) on the canvas at x8, the default zoom.
wxPoint atPixel(int x, int y) { return wxPoint(x * 8 + 4, y * 8 + 4); }

// The editor that is killed: run by the test below as a process of its own.
// It draws, waits until its copy is on disk, says so and waits to be killed.
TEST(RecoveryChild, DrawsAndWaitsToBeKilled) {
    const char* scratch = std::getenv(kChildVariable);
    if (!scratch) GTEST_SKIP() << "only run by Recovery.SurvivesAKillAndIsOfferedToTheNextEditor";
    const std::string root = std::string(scratch) + "/recovery";
    TestFrame frame({"Recovery_seconds=1;"});
    frame->startRecovery(root);
    {
        DialogScript dialogs;
        dialogs.newGraphic(32, 16);
        command(*frame, cmd::New);
    }
    for (int x : {3, 4, 5}) {
        const wxPoint at = atPixel(x, 6);
        leftClick(*frame, at.x, at.y);
        mouse(*frame, wxEVT_LEFT_UP, at.x, at.y);
    }
    ASSERT_EQ(frame->editor().state().currentLayer->pixel(4, 6), 1);
    ASSERT_TRUE(pumpUntil([&] { return listedCopies(root).size() == 1; }, 10000));
    std::ofstream(std::string(scratch) + "/ready") << "drawn and kept\n";
    pumpUntil([] { return false; }, 60000);  // until killed
}

TEST(Recovery, SurvivesAKillAndIsOfferedToTheNextEditor) {
    ScratchDir scratch;
    const std::string root = scratch.path("recovery");
    const std::string self = fs::read_symlink("/proc/self/exe");
    const pid_t child =
        spawn({self, "--gtest_filter=RecoveryChild.DrawsAndWaitsToBeKilled"},
              {std::string(kChildVariable) + "=" + scratch.dir}, scratch.path("child.log"));
    ASSERT_GT(child, 0);
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0) kill9(pid);
        }
    } reaper{child};
    ASSERT_TRUE(waitFor([&] { return fs::exists(scratch.path("ready")); }, 30000))
        << textOf(scratch.path("child.log"));
    const auto kept = listedCopies(root);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "NEW01");

    // A second editor while the first runs: nothing is offered (any dialog
    // would fail the script).
    {
        DialogScript none;
        TestFrame second;
        second->startRecovery(root);
        pump();
        EXPECT_EQ(second->editor().state().documentCount, 0);
    }
    EXPECT_EQ(listedCopies(root).size(), 1u);

    kill9(child);
    reaper.pid = 0;

    // The next editor offers the killed one's copy and restores it.
    TestFrame next;
    {
        DialogScript dialogs;
        dialogs.expect(
            "the recovery offer",
            [](wxDialog* d) {
                auto* box = dynamic_cast<wxMessageDialog*>(d);
                return box && box->GetCaption() == "Recover graphics" &&
                       box->GetMessage().Contains("NEW01 (never saved)");
            },
            [](wxDialog*) { return static_cast<int>(wxID_YES); });
        next->startRecovery(root);
    }
    const EditorState& state = next->editor().state();
    ASSERT_EQ(state.documentCount, 1);
    EXPECT_EQ(state.currentDocument->name, "NEW01");
    EXPECT_TRUE(state.currentDocument->modified);
    for (int x : {3, 4, 5}) EXPECT_EQ(state.currentLayer->pixel(x, 6), 1) << x;
    EXPECT_EQ(state.currentLayer->pixel(6, 6), 0);
    const wxPoint drawn = atPixel(4, 6), blank = atPixel(4, 7);
    EXPECT_EQ(canvasPixel(*next, drawn.x, drawn.y), wxColour(0, 0, 0));
    EXPECT_NE(canvasPixel(*next, blank.x, blank.y), wxColour(0, 0, 0));
    EXPECT_EQ(next->GetTitle(), "NEW01*");  // restored as modified
    // Kept again, now by this editor; the killed one's folder is gone.
    const auto folders = std::distance(fs::directory_iterator(root), fs::directory_iterator());
    EXPECT_EQ(folders, 1);
}

// The program itself, started from a terminal: it keeps its copies under
// XDG_STATE_HOME and prints nothing.
TEST(Recovery, TheProgramStartsQuietlyWithItsFolderUnderTheStateHome) {
    ScratchDir scratch;
    const std::string program = std::string(TILMORA_BUILD_DIR) + "/tilmora";
    const pid_t child = spawn(
        {program},
        {"XDG_STATE_HOME=" + scratch.path("state"), "XDG_CONFIG_HOME=" + scratch.path("config"),
         "HOME=" + scratch.path("home")},
        scratch.path("output.log"));
    ASSERT_GT(child, 0);
    const std::string root = scratch.path("state/tilmora/recovery");
    const bool started = waitFor(
        [&] { return fs::exists(root) && !fs::is_empty(root); }, 20000);
    // Some time for anything it would print once its window is up.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill9(child);
    ASSERT_TRUE(started);
    EXPECT_EQ(textOf(scratch.path("output.log")), "");
}

constexpr const char* kStopChildVariable = "TILMORA_POLITE_STOP_CHILD";

// The editor that is stopped politely: it draws, with copies due only an
// hour later, says so and waits for its SIGTERM or SIGHUP.
TEST(RecoveryChild, DrawsAndWaitsForAPoliteStop) {
    const char* scratch = std::getenv(kStopChildVariable);
    if (!scratch) GTEST_SKIP() << "only run by Recovery.APoliteStopLeavesTheCopiesForTheNextEditor";
    const std::string root = std::string(scratch) + "/recovery";
    TestFrame frame({"Recovery_seconds=3600;"});
    frame->startRecovery(root);
    {
        DialogScript dialogs;
        dialogs.newGraphic(32, 16);
        command(*frame, cmd::New);
    }
    const wxPoint at = atPixel(4, 6);
    leftClick(*frame, at.x, at.y);
    mouse(*frame, wxEVT_LEFT_UP, at.x, at.y);
    ASSERT_EQ(frame->editor().state().currentLayer->pixel(4, 6), 1);
    // And a map on it, unsaved from the moment it opens.
    {
        DialogScript dialogs;
        dialogs.expect(
            "New map", [](wxDialog* d) { return d->GetTitle() == "New map"; },
            [](wxDialog*) { return static_cast<int>(wxID_OK); });
        command(*frame, cmd::NewMap);
    }
    ASSERT_NE(frame->editor().shownMap(), nullptr);
    pump();
    std::ofstream(std::string(scratch) + "/ready") << "drawn\n";
    pumpUntil([] { return false; }, 60000);  // until stopped
}

TEST(Recovery, APoliteStopLeavesTheCopiesForTheNextEditor) {
    for (int signal : {SIGTERM, SIGHUP}) {
        ScratchDir scratch;
        const std::string root = scratch.path("recovery");
        const std::string self = fs::read_symlink("/proc/self/exe");
        const pid_t child =
            spawn({self, "--gtest_filter=RecoveryChild.DrawsAndWaitsForAPoliteStop"},
                  {std::string(kStopChildVariable) + "=" + scratch.dir},
                  scratch.path("child.log"));
        ASSERT_GT(child, 0);
        ASSERT_TRUE(waitFor([&] { return fs::exists(scratch.path("ready")); }, 30000))
            << textOf(scratch.path("child.log"));
        EXPECT_TRUE(listedCopies(root).empty());  // none was due yet

        ::kill(child, signal);
        int status = 0;
        bool ended = false;
        waitFor([&] { return ended = ended || ::waitpid(child, &status, WNOHANG) == child; },
                20000);
        if (!ended) kill9(child);
        ASSERT_TRUE(ended) << textOf(scratch.path("child.log"));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;

        const auto kept = listedCopies(root);
        ASSERT_EQ(kept.size(), 2u) << signal;
        EXPECT_EQ(kept[0].name, "NEW01");
        EXPECT_EQ(kept[1].name, "MAP01");
        EXPECT_TRUE(kept[1].isMap());
        // Its lock went with it: the next editor may take the copies.
        EXPECT_EQ(findAbandonedCopies(root, "").size(), 1u);

        // The next editor offers both and restores the map on its tile set.
        TestFrame next;
        {
            DialogScript dialogs;
            dialogs.expect(
                "the recovery offer",
                [](wxDialog* d) {
                    auto* box = dynamic_cast<wxMessageDialog*>(d);
                    return box && box->GetMessage().Contains("MAP01 (never saved)");
                },
                [](wxDialog*) { return static_cast<int>(wxID_YES); });
            next->startRecovery(root);
        }
        const EditorState& state = next->editor().state();
        ASSERT_EQ(state.documentCount, 2);
        ASSERT_NE(next->editor().shownMap(), nullptr);
        EXPECT_EQ(next->editor().shownMap()->tileSetId, state.documents[0]->id);
        EXPECT_EQ(state.documents[0]->firstFrame->pixel(4, 6), 1);
        EXPECT_EQ(next->GetTitle(), "MAP01*");
    }
}

}  // namespace
