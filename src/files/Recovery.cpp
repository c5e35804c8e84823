/*
 * Keeps copies of unsaved work on disk and finds those an ended editor left behind. Callers queue
 * jobs by key in RecoveryWriter; its worker thread takes the whole queue at once, writes or
 * deletes the copies, then rewrites the index from its own record of them. An flock on each
 * folder's lock file tells a running editor from an ended one, as the kernel drops it with the
 * process. findAbandonedCopies takes that lock for a leftover folder and passes it to an
 * AbandonedCopies, which holds it until destroyed.
 */
#include "files/Recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "files/FileReplacing.h"
#include "files/LineEscape.h"

namespace {

constexpr const char* kLockName = "lock";
constexpr const char* kIndexName = "index";

std::string systemReason(int error) { return std::string(std::strerror(error)) + "."; }

bool endsWith(const std::string& name, const char* ending) {
    const std::string e = ending;
    return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
}

// A plain file name of a copy: digits, ".tlm" or ".map"; nothing that leaves
// the folder.
bool isCopyName(const std::string& name) {
    // At least one digit has to stand before the four-character ending: "3.tlm" has size 5, so the
    // loop checks index 0 alone, while "12.map" has 0 and 1 checked. A slash or a dot in that part
    // fails.
    if (name.size() < 5 || !(endsWith(name, ".tlm") || endsWith(name, ".map"))) return false;
    for (std::size_t i = 0; i + 4 < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// Creates folder 0700 unless it is there; "" or the reason.
std::string makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        // EEXIST is also the answer when a plain file has the name, so stat has to confirm that a
        // folder is there.
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return systemReason(errno);
        if (!S_ISDIR(info.st_mode)) return systemReason(ENOTDIR);
        return "";
    }
    return systemReason(errno);
}

// Every folder from the first missing one down to path, each 0700.
std::string makeFolders(const std::string& path) {
    // The search starts at 1 to pass over the leading slash: "/a/b/c" makes "/a" and "/a/b" here,
    // and the call after the loop makes the whole path.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string why = makeFolder(path.substr(0, slash));
        if (!why.empty()) return why;
    }
    return makeFolder(path);
}

// Writes bytes to path as a file only its owner may read.
std::string writePrivateFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // A new file first gets its permissions here; replacing keeps them.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return systemReason(errno);
    ::fchmod(fd, 0600);
    ::close(fd);
    return writeFileReplacing(path, bytes);
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Removes the folder and the files in it (no deeper folders are made).
void removeFolder(const std::string& path) {
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") ::unlink(joined(path, name).c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(path.c_str());
}

// Opens and locks folder's lock file without waiting; -1 when another
// process holds it (or it cannot be opened).
int lockFolder(const std::string& folder, bool create) {
    // The lock belongs to the open file, so the caller must keep the descriptor for as long as the
    // folder is to stay locked. O_CLOEXEC keeps it out of programs started by exec, which could
    // otherwise hold the lock after this process has ended.
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    const int fd = ::open(joined(folder, kLockName).c_str(), flags, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool RecoveryEntry::isMap() const { return endsWith(file, ".map"); }

std::string recoveryCopyName(int key, bool map) {
    return std::to_string(key) + (map ? ".map" : ".tlm");
}

std::string recoveryIndexText(const std::vector<RecoveryEntry>& entries) {
    std::string text = "tilmora recovery 1\n";
    // An empty originalPath still gets its "path " line; the parser splits at the first space.
    for (const RecoveryEntry& e : entries) {
        text += "\ncopy " + escapeLine(e.file) + "\n";
        text += "name " + escapeLine(e.name) + "\n";
        text += "path " + escapeLine(e.originalPath) + "\n";
        text += "frame " + std::to_string(e.frameShown) + "\n";
        text += "time " + std::to_string(e.savedAt) + "\n";
    }
    return text;
}

std::vector<RecoveryEntry> parseRecoveryIndex(std::string_view text) {
    std::vector<RecoveryEntry> entries;
    RecoveryEntry current;
    bool inEntry = false;
    // An entry has no end mark, so this runs at each "copy" line and once more after the loop. An
    // entry whose file name fails isCopyName is dropped here, whatever else it holds.
    auto finish = [&] {
        if (inEntry && isCopyName(current.file)) entries.push_back(current);
        current = RecoveryEntry{};
        inEntry = false;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t space = line.find(' ');
        // Blank lines end here. The header line does have a space, but no entry is open yet when
        // it is read, so it is passed over further down.
        if (space == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, space);
        const std::string value = unescapeLine(line.substr(space + 1));
        if (key == "copy") {
            finish();
            inEntry = true;
            current.file = value;
        } else if (!inEntry) {
            continue;
        } else if (key == "name") {
            current.name = value;
        } else if (key == "path") {
            current.originalPath = value;
        } else if (key == "frame" || key == "time") {
            char* after = nullptr;
            const long long number = std::strtoll(value.c_str(), &after, 10);
            // The whole value has to be a number: "12x" leaves the field as it was. A frame
            // outside 1 to 1000, such as 0, becomes 1.
            if (after == value.c_str() || *after != '\0') continue;
            if (key == "frame")
                current.frameShown = number >= 1 && number <= 1000 ? static_cast<int>(number) : 1;
            else
                current.savedAt = number;
        }
    }
    finish();
    return entries;
}

std::string recoveryRoot(const std::optional<std::string>& xdgStateHome,
                         const std::optional<std::string>& home) {
    // Relative values are ignored, as the XDG base directory rules ask.
    std::string state;
    if (xdgStateHome && !xdgStateHome->empty() && xdgStateHome->front() == '/')
        state = *xdgStateHome;
    else if (home && !home->empty() && home->front() == '/')
        state = (home->back() == '/' ? *home : *home + "/") + ".local/state";
    else
        return "";
    // "/var/state/" gives "/var/state/tilmora/recovery", without a doubled slash.
    if (state.back() == '/') state.pop_back();
    return state + "/tilmora/recovery";
}

// ---- RecoveryWriter ----

std::unique_ptr<RecoveryWriter> RecoveryWriter::open(const std::string& root,
                                                     std::string& error) {
    if (root.empty() || root.front() != '/') {
        error = "no folder for recovery copies (neither XDG_STATE_HOME nor HOME is set).";
        return nullptr;
    }
    if (const std::string why = makeFolders(root); !why.empty()) {
        error = root + ": " + why;
        return nullptr;
    }
    // Made under a hidden name and locked before it gets its real one, so
    // that no other editor ever sees it unlocked.
    std::random_device random;
    const std::string name = std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000);
    const std::string hidden = joined(root, "." + name);
    const std::string folder = joined(root, name);
    if (::mkdir(hidden.c_str(), 0700) != 0) {
        error = hidden + ": " + systemReason(errno);
        return nullptr;
    }
    // The lock stays with the open file when its folder is renamed, so fd still holds it under the
    // real name.
    const int fd = lockFolder(hidden, true);
    if (fd < 0 || ::rename(hidden.c_str(), folder.c_str()) != 0) {
        error = folder + ": " + systemReason(errno);
        if (fd >= 0) ::close(fd);
        removeFolder(hidden);
        return nullptr;
    }
    return std::unique_ptr<RecoveryWriter>(new RecoveryWriter(folder, fd));
}

// worker is the last member declared, so the mutex, the conditions and the maps exist before run
// uses them on the new thread.
RecoveryWriter::RecoveryWriter(std::string folder, int fd)
    : folderPath(std::move(folder)), lockFd(fd), worker([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Jobs the worker has already taken are still finished, and join waits for them; only
        // those still in pending are dropped.
        stopping = true;
        pending.clear();
    }
    wake.notify_all();
    worker.join();
    // The folder goes while its lock is still held, so no other editor can take it up half
    // deleted. With keep set, closing the lock is what offers the copies to the next start.
    if (!keep) removeFolder(folderPath);
    ::close(lockFd);
}

void RecoveryWriter::keepForNextStart() {
    flush();
    // After flush the worker has nothing in hand, so written can be read here. A job queued later
    // may still be dropped by the destructor.
    std::lock_guard<std::mutex> lock(mutex);
    keep = !written.empty();
}

void RecoveryWriter::write(int key, std::vector<uint8_t> bytes, RecoveryEntry entry, bool map) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // There is one job for each key: a newer write replaces the queued bytes and also cancels
        // a queued removal.
        Job& job = pending[key];
        job.remove = false;
        job.map = map;
        job.bytes = std::move(bytes);
        job.entry = std::move(entry);
    }
    wake.notify_one();
}

void RecoveryWriter::remove(int key) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Takes the place of a write still queued for key, whose bytes then never reach the disk.
        Job& job = pending[key];
        job.remove = true;
        job.bytes.clear();
    }
    wake.notify_one();
}

void RecoveryWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex);
    // pending is empty as soon as the worker has swapped it out, so busy must be false too before
    // the files are done.
    idle.wait(lock, [this] { return pending.empty() && !busy; });
}

std::string RecoveryWriter::takeFailure() {
    std::lock_guard<std::mutex> lock(mutex);
    std::string taken;
    taken.swap(failure);
    return taken;
}

void RecoveryWriter::run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !pending.empty(); });
        if (stopping) break;
        std::map<int, Job> jobs;
        // Taking the whole queue lets write and remove return at once while the disk is busy; what
        // they add waits for the next round.
        jobs.swap(pending);
        busy = true;
        lock.unlock();
        std::string why;
        for (auto& [key, job] : jobs) perform(key, job);
        std::vector<RecoveryEntry> entries;
        // Needs no mutex: this thread alone changes written, and keepForNextStart reads it only
        // after flush.
        for (const auto& [key, entry] : written) entries.push_back(entry);
        const std::string text = recoveryIndexText(entries);
        // The index follows the copies, so a new copy is on disk before it is listed.
        why = writePrivateFile(joined(folderPath, kIndexName),
                               std::vector<uint8_t>(text.begin(), text.end()));
        lock.lock();
        if (!why.empty() && failure.empty()) failure = joined(folderPath, kIndexName) + ": " + why;
        busy = false;
        // Jobs may have arrived during the writing; flush then has to wait for another round.
        if (pending.empty()) idle.notify_all();
    }
    busy = false;
    idle.notify_all();
}

void RecoveryWriter::perform(int key, Job& job) {
    if (job.remove) {
        // When a write and a removal met in the queue, the copy may never have been written, and
        // there is nothing to delete.
        const auto was = written.find(key);
        if (was == written.end()) return;
        ::unlink(joined(folderPath, was->second.file).c_str());
        written.erase(was);
        return;
    }
    const std::string file = recoveryCopyName(key, job.map);
    job.entry.file = file;
    const std::string why = writePrivateFile(joined(folderPath, file), job.bytes);
    // A copy enters written only once its file is written, so a key whose first write fails is not
    // listed in the index.
    if (why.empty()) {
        written[key] = job.entry;
        return;
    }
    // run releases the mutex before calling this; held there, it would deadlock here. The first
    // failure stays until takeFailure collects it.
    std::lock_guard<std::mutex> lock(mutex);
    if (failure.empty()) failure = joined(folderPath, file) + ": " + why;
}

// ---- AbandonedCopies ----

AbandonedCopies::AbandonedCopies(std::string folder, int fd, std::vector<RecoveryEntry> entries)
    : folderPath(std::move(folder)), lockFd(fd), list(std::move(entries)) {}

AbandonedCopies::AbandonedCopies(AbandonedCopies&& other) noexcept
    : folderPath(std::move(other.folderPath)), lockFd(other.lockFd), list(std::move(other.list)) {
    // -1 makes the destructor of the emptied object leave the descriptor alone; closing it there
    // would release the lock the new owner relies on.
    other.lockFd = -1;
}

AbandonedCopies::~AbandonedCopies() {
    if (lockFd >= 0) ::close(lockFd);
}

std::vector<uint8_t> AbandonedCopies::bytesOf(const RecoveryEntry& entry) const {
    // The entry comes from the caller, so its name is checked again before it becomes part of a
    // path.
    if (!isCopyName(entry.file)) return {};
    return fileBytes(joined(folderPath, entry.file));
}

void AbandonedCopies::forget(const RecoveryEntry& which) {
    const RecoveryEntry entry = which;  // which may be one of list's own
    std::vector<RecoveryEntry> kept;
    for (const RecoveryEntry& e : list)
        if (e.file != entry.file) kept.push_back(e);
    list = std::move(kept);
    // With the last copy forgotten the whole folder goes, index and lock file included.
    if (list.empty()) {
        discard();
        return;
    }
    // The index is rewritten before the copy is deleted, so an end between the two leaves an
    // unlisted file and not an entry without its file.
    const std::string text = recoveryIndexText(list);
    writePrivateFile(joined(folderPath, kIndexName), std::vector<uint8_t>(text.begin(), text.end()));
    if (isCopyName(entry.file)) ::unlink(joined(folderPath, entry.file).c_str());
}

void AbandonedCopies::discard() {
    list.clear();
    removeFolder(folderPath);
}

std::vector<AbandonedCopies> findAbandonedCopies(const std::string& root,
                                                 const std::string& ownFolder) {
    std::vector<AbandonedCopies> found;
    DIR* dir = ::opendir(root.c_str());
    if (!dir) return found;
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Hidden names are folders still being made.
        if (name.empty() || name[0] == '.') continue;
        const std::string folder = joined(root, name);
        struct stat info {};
        if (folder == ownFolder || ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        folders.push_back(folder);
    }
    ::closedir(dir);
    // The names were gathered first because discard removes folders, which would change root while
    // readdir was still walking it.
    for (const std::string& folder : folders) {
        const int fd = lockFolder(folder, false);
        if (fd < 0) continue;  // its editor runs, or it is no folder of ours
        const std::vector<uint8_t> index = fileBytes(joined(folder, kIndexName));
        std::vector<RecoveryEntry> entries;
        for (RecoveryEntry& e : parseRecoveryIndex(std::string(index.begin(), index.end()))) {
            // An entry counts only while its copy exists as a regular file; lstat keeps a link
            // from passing for one.
            struct stat info {};
            if (::lstat(joined(folder, e.file).c_str(), &info) == 0 && S_ISREG(info.st_mode))
                entries.push_back(std::move(e));
        }
        // copies owns fd from here. If discarded, it deletes the folder under the lock and closes
        // fd at the end of this round; if moved into found, it keeps the lock for the caller.
        AbandonedCopies copies(folder, fd, std::move(entries));
        if (copies.entries().empty()) copies.discard();
        else found.push_back(std::move(copies));
    }
    return found;
}
