// Recovery copies: every modified graphic written, a few seconds after its
// changes, into this editor's folder of copies (files/Recovery.h), so that
// work survives a crash; and at start-up the copies of editors that did not
// end normally offered back. The graphics are turned into bytes here, on the
// window's thread, which takes well under a millisecond each; the files are
// written on the copies' own thread.
#include <ctime>
#include <map>
#include <set>

#include "app/Editor.h"
#include "app/Texts.h"
#include "files/NativeFormat.h"
#include "files/Recovery.h"

struct EditorRecovery {
    std::unique_ptr<RecoveryWriter> writer;
    int64_t periodMs = 0;
    int64_t lastPassMs = 0;
    bool failureReported = false;
    struct Kept {
        int key = 0;
        uint64_t revision = 0;
        bool written = false;  // a copy was handed over and not removed since
    };
    std::map<uint64_t, Kept> kept;  // by graphic id
    int nextKey = 1;
};

namespace {

int64_t secondsNow() { return static_cast<int64_t>(std::time(nullptr)); }

std::string localTime(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    char text[32] = "";
    if (localtime_r(&time, &parts)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

}  // namespace

bool Editor::startRecovery(const std::string& root, int64_t nowMs) {
    recovery = std::make_shared<EditorRecovery>();
    recovery->periodMs = int64_t{st.settings.recovery.Recovery_seconds} * 1000;
    recovery->lastPassMs = nowMs;
    if (recovery->periodMs > 0) {
        std::string error;
        recovery->writer = RecoveryWriter::open(root, error);
        if (!recovery->writer) {
            ui.setStatus(0, text::kRecoveryFailed + error);
            recovery->failureReported = true;
        }
    }
    // Copies left from before are offered even when no new ones are kept.
    offerRecoveryCopies(root);
    return recovery->writer != nullptr;
}

void Editor::recoveryTick(int64_t nowMs) {
    if (!recovery || !recovery->writer) return;
    const bool due = nowMs - recovery->lastPassMs >= recovery->periodMs;
    if (due) recovery->lastPassMs = nowMs;
    writeRecoveryCopies(due);
    const std::string failure = recovery->writer->takeFailure();
    if (!failure.empty() && !recovery->failureReported) {
        recovery->failureReported = true;
        ui.setStatus(0, text::kRecoveryFailed + failure);
    }
}

void Editor::flushRecovery() {
    if (recovery && recovery->writer) recovery->writer->flush();
}

void Editor::keepCopiesForNextStart() {
    if (!recovery || !recovery->writer) return;
    writeRecoveryCopies(true);
    recovery->writer->keepForNextStart();
    recovery->writer.reset();
}

// Removes the copies of graphics saved or closed since, and when due hands
// over a copy of every modified graphic changed since its last one.
void Editor::writeRecoveryCopies(bool due) {
    RecoveryWriter& writer = *recovery->writer;
    std::set<uint64_t> open;
    for (int i = 0; i < st.documentCount; ++i) {
        const Document* document = st.documents[i].get();
        if (!document) continue;
        open.insert(document->id);
        auto [at, added] = recovery->kept.try_emplace(document->id);
        EditorRecovery::Kept& kept = at->second;
        if (added) kept.key = recovery->nextKey++;
        // A map's tiles are kept by its file alone; its tile set, a graphic,
        // has copies of its own.
        if (!document->modified || document->isMap()) {
            if (kept.written) writer.remove(kept.key);
            kept.written = false;
            continue;
        }
        if (!due || (kept.written && kept.revision == document->revision)) continue;
        RecoveryEntry entry;
        entry.name = document->name;
        entry.originalPath = document->path;
        entry.frameShown = document == st.currentDocument ? st.currentFrame : 1;
        entry.savedAt = secondsNow();
        writer.write(kept.key, writeNative(*document), std::move(entry));
        kept.written = true;
        kept.revision = document->revision;
    }
    for (auto it = recovery->kept.begin(); it != recovery->kept.end();) {
        if (open.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.written) writer.remove(it->second.key);
        it = recovery->kept.erase(it);
    }
}

void Editor::offerRecoveryCopies(const std::string& root) {
    std::vector<AbandonedCopies> left =
        findAbandonedCopies(root, recovery->writer ? recovery->writer->folder() : "");
    if (left.empty()) return;
    std::string listing = text::kRecoveryIntro;
    for (const AbandonedCopies& copies : left)
        for (const RecoveryEntry& entry : copies.entries())
            listing += "    " + entry.name + " (" +
                       (entry.originalPath.empty() ? text::kRecoveryNoPath : entry.originalPath) +
                       "), " + localTime(entry.savedAt) + "\n";
    listing += text::kRecoveryQuestion;
    const RecoveryChoice choice = ui.askRecovery(listing, text::kRecoveryCaption);
    if (choice == RecoveryChoice::Later) return;  // the copies stay, unlocked again
    if (choice == RecoveryChoice::Discard) {
        for (AbandonedCopies& copies : left) copies.discard();
        return;
    }
    std::vector<std::pair<AbandonedCopies*, RecoveryEntry>> restored;
    bool full = false;
    for (AbandonedCopies& copies : left)
        for (const RecoveryEntry& entry : copies.entries()) {
            // What does not fit stays for a later start.
            if (full || (full = refuseAnotherGraphic())) break;
            LoadResult read = readNative(copies.folder() + "/" + entry.file, copies.bytesOf(entry));
            if (!read.document) continue;
            // As it was: its name and file, and modified. Its file may have
            // changed since, so Fast Save asks before replacing it.
            read.document->name = entry.name;
            read.document->path = entry.originalPath;
            read.document->pathIsOwn = false;
            read.document->markNeverSaved();
            st.showAtFrame[read.document->id] = entry.frameShown;
            registerGraphic(std::move(read.document));
            restored.emplace_back(&copies, entry);
        }
    if (restored.empty()) return;
    // The last one restored is shown; each shows the frame it was showing.
    showCurrentGraphic(true, true);
    // Kept in this editor's folder before the old copies go.
    if (recovery->writer) {
        writeRecoveryCopies(true);
        recovery->writer->flush();
    }
    for (auto& [copies, entry] : restored) copies->forget(entry);
}
