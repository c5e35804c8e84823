#pragma once
// Recovery copies: the unsaved graphics of a running editor, kept as native
// files in a folder of its own under the recovery root, so that a crash, a
// killed process or a power cut loses at most a few seconds of work.
//
//   <root>/<editor folder>/lock     held (flock) while that editor runs
//   <root>/<editor folder>/index    what each copy is (recoveryIndexText)
//   <root>/<editor folder>/<n>.tlm  the copies of graphics (native files)
//   <root>/<editor folder>/<n>.map  the copies of maps (map/MapCopy.h)
//
// Folders are 0700, files 0600. A folder whose lock nobody holds belongs to
// an editor that is no longer running; its copies are offered at the next
// start. Every file is written through the safe replacing the saves use, on a
// thread of its own, so that the caller (the window's event loop) only ever
// hands over bytes it already holds.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct RecoveryEntry {
    std::string file;          // the copy's file name in its folder ("3.tlm", "4.map")
    std::string name;          // the graphic's name
    std::string originalPath;  // the graphic's file; "" when it has none
    int frameShown = 1;        // the frame shown, from 1
    int64_t savedAt = 0;       // when the copy was written, seconds since 1970

    // A map's copy (its file ends ".map"), else a graphic's.
    bool isMap() const;
};

// The file name of the copy of key: "3.tlm" for a graphic, "3.map" for a map.
std::string recoveryCopyName(int key, bool map);

// The index file's text and back. Unreadable lines are skipped, so a damaged
// index loses entries, never the program.
std::string recoveryIndexText(const std::vector<RecoveryEntry>& entries);
std::vector<RecoveryEntry> parseRecoveryIndex(std::string_view text);

// $XDG_STATE_HOME/tilmora/recovery, or ~/.local/state/tilmora/recovery when
// that is unset, empty or relative; "" without either.
std::string recoveryRoot(const std::optional<std::string>& xdgStateHome,
                         const std::optional<std::string>& home);

class RecoveryWriter {
public:
    // Makes this editor's folder under root (root created as needed) and
    // locks it. Null, with the reason in error, when that fails.
    static std::unique_ptr<RecoveryWriter> open(const std::string& root, std::string& error);
    // A normal end: the writes still queued are dropped, the folder goes.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Queues the copy of graphic key (replacing one queued before and not yet
    // written) and returns at once. A map's copy (map) is kept under the
    // name recoveryCopyName(key, true). A key is a graphic's or a map's for
    // good.
    void write(int key, std::vector<uint8_t> bytes, RecoveryEntry entry, bool map = false);
    // Queues the removal of graphic key's copy.
    void remove(int key);
    // Waits until everything queued is done.
    void flush();
    // Ends as a crash would, but with nothing lost: waits until everything
    // queued is written, then leaves the copies for the next start, whose
    // offer they join once this process (and its lock) is gone. A folder
    // without copies still goes.
    void keepForNextStart();
    // The first failure since the last call ("" when none), as a sentence.
    std::string takeFailure();

    const std::string& folder() const { return folderPath; }

private:
    RecoveryWriter(std::string folder, int lockFd);
    void run();
    struct Job {
        bool remove = false;
        bool map = false;
        std::vector<uint8_t> bytes;
        RecoveryEntry entry;
    };
    void perform(int key, Job& job);

    std::string folderPath;
    int lockFd = -1;
    std::map<int, RecoveryEntry> written;  // the worker's: what the index lists

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::map<int, Job> pending;
    bool busy = false;
    bool stopping = false;
    bool keep = false;
    std::string failure;
    std::thread worker;
};

// The copies of one editor that is no longer running. Held, its folder
// stays locked, so that no other editor starting now offers them too.
class AbandonedCopies {
public:
    AbandonedCopies(std::string folder, int lockFd, std::vector<RecoveryEntry> entries);
    ~AbandonedCopies();  // unlocks; the copies stay for a later start
    AbandonedCopies(AbandonedCopies&& other) noexcept;
    AbandonedCopies& operator=(AbandonedCopies&&) = delete;
    AbandonedCopies(const AbandonedCopies&) = delete;

    const std::string& folder() const { return folderPath; }
    const std::vector<RecoveryEntry>& entries() const { return list; }
    // The bytes of a copy; empty when it cannot be read.
    std::vector<uint8_t> bytesOf(const RecoveryEntry& entry) const;
    // Deletes one copy (and its line of the index).
    void forget(const RecoveryEntry& entry);
    // Deletes the folder with every copy in it.
    void discard();

private:
    std::string folderPath;
    int lockFd = -1;
    std::vector<RecoveryEntry> list;
};

// The folders under root, other than ownFolder, whose editor is no longer
// running, locked for the caller. Folders without copies are removed.
std::vector<AbandonedCopies> findAbandonedCopies(const std::string& root,
                                                 const std::string& ownFolder);
