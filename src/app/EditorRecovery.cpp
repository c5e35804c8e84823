// Recovery copies: every modified graphic and map written, a few seconds
// after its changes, into this editor's folder of copies (files/Recovery.h),
// so that work survives a crash; and at start-up the copies of editors that
// did not end normally offered back. The graphics and maps are turned into
// bytes here, on the window's thread, which takes well under a millisecond
// each; the files are written on the copies' own thread.
//
// A map's copy names where its tile set comes back from: the tile set's own
// copy when the tile set has one (it is modified, or no file of its own holds
// it), and the tile set's file.
#include <ctime>
#include <map>
#include <set>

#include "app/Editor.h"
#include "app/Texts.h"
#include "files/GraphicFiles.h"
#include "files/NativeFormat.h"
#include "files/Recovery.h"
#include "map/MapCopy.h"
#include "map/MapDocument.h"

struct EditorRecovery {
    std::unique_ptr<RecoveryWriter> writer;
    int64_t periodMs = 0;
    int64_t lastPassMs = 0;
    bool failureReported = false;
    struct Kept {
        int key = 0;
        uint64_t revision = 0;
        bool written = false;  // a copy was handed over and not removed since
        // A map's: where its copy said its tile set comes back from.
        std::string tileSetLink;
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

// Removes the copies of graphics and maps saved or closed since, and when
// due hands over a copy of every modified one changed since its last copy. A
// map's copy is written again at once when its tile set comes back from
// elsewhere than its copy said (the tile set was saved, or changed).
void Editor::writeRecoveryCopies(bool due) {
    RecoveryWriter& writer = *recovery->writer;
    const auto keptOf = [this](uint64_t id) -> EditorRecovery::Kept& {
        auto [at, added] = recovery->kept.try_emplace(id);
        if (added) at->second.key = recovery->nextKey++;
        return at->second;
    };
    // The tile sets of modified maps that no file of their own holds as
    // they are: kept as copies too, modified or not.
    std::set<uint64_t> tileSetsKept;
    for (int i = 0; i < st.documentCount; ++i) {
        const Document* document = st.documents[i].get();
        if (!document || !document->isMap() || !document->modified) continue;
        if (const Document* tileSet = tileSetOf(*document->map))
            if (!tileSet->modified && (tileSet->path.empty() || !tileSet->pathIsOwn))
                tileSetsKept.insert(tileSet->id);
    }
    const auto copied = [&](const Document& document) {
        return document.isMap() ? document.modified && tileSetOf(*document.map) != nullptr
                                : document.modified || tileSetsKept.count(document.id) > 0;
    };
    std::set<uint64_t> open;
    for (int i = 0; i < st.documentCount; ++i) {
        const Document* document = st.documents[i].get();
        if (!document) continue;
        open.insert(document->id);
        EditorRecovery::Kept& kept = keptOf(document->id);
        if (!copied(*document)) {
            if (kept.written) writer.remove(kept.key);
            kept.written = false;
            continue;
        }
        MapCopy mapCopy;
        if (document->isMap()) {
            const Document& tileSet = *tileSetOf(*document->map);
            if (copied(tileSet))
                mapCopy.tileSetCopy = recoveryCopyName(keptOf(tileSet.id).key, false);
            if (tileSet.pathIsOwn) mapCopy.tileSetPath = tileSet.path;
        }
        const std::string link = mapCopy.tileSetCopy + '\n' + mapCopy.tileSetPath;
        const bool current = kept.written && kept.revision == document->revision;
        const bool relinked = document->isMap() && kept.written && kept.tileSetLink != link;
        if (!(due && !current) && !relinked) continue;
        RecoveryEntry entry;
        entry.name = document->name;
        entry.originalPath = document->path;
        entry.frameShown = document == st.currentDocument ? st.currentFrame : 1;
        entry.savedAt = secondsNow();
        if (document->isMap()) {
            const MapDocument& map = *document->map;
            mapCopy.map = map.map;
            mapCopy.tileSize = map.tileSize;
            mapCopy.tileCount = map.tileCount;
            mapCopy.types = map.types;
            writer.write(kept.key, writeMapCopy(mapCopy), std::move(entry), true);
            kept.tileSetLink = link;
        } else {
            writer.write(kept.key, writeNative(*document), std::move(entry));
        }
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
    for (AbandonedCopies& copies : left) {
        // The graphics first, so that each map finds its tile set's copy
        // (by its file name in this folder) restored already.
        std::map<std::string, uint64_t> restoredGraphics;
        for (const RecoveryEntry& entry : copies.entries()) {
            if (entry.isMap()) continue;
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
            restoredGraphics[entry.file] = read.document->id;
            registerGraphic(std::move(read.document));
            restored.emplace_back(&copies, entry);
        }
        for (const RecoveryEntry& entry : copies.entries()) {
            if (!entry.isMap()) continue;
            if (full || (full = refuseAnotherGraphic())) break;
            const std::optional<MapCopy> copy = readMapCopy(copies.bytesOf(entry));
            if (!copy) continue;
            const auto tileSet = restoredGraphics.find(copy->tileSetCopy);
            uint64_t tileSetId = tileSet != restoredGraphics.end() ? tileSet->second : 0;
            if (!tileSetId) {
                // The map and its tile set's file, beside it.
                if (st.documentCount + 2 > kMaxGraphics) {
                    full = true;
                    ui.showMessage(text::kLimit, text::kProgram);
                    break;
                }
                tileSetId = openTileSetFile(copy->tileSetPath, entry.name);
                if (!tileSetId) continue;  // the copy stays for a later start
            }
            auto map = std::make_shared<MapDocument>();
            map->map = copy->map;
            map->tileSize = copy->tileSize;
            map->tileSetId = tileSetId;
            map->tileCount = copy->tileCount;
            map->types = copy->types;
            // As a restored graphic: its name and file, modified, and saved
            // through the Save map dialog, since its file may have changed.
            auto document = mapDocument(std::move(map), entry.name, entry.originalPath);
            document->pathIsOwn = false;
            document->markNeverSaved();
            registerGraphic(std::move(document));
            restored.emplace_back(&copies, entry);
        }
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

// The tile set of a restored map from its file: a graphic of that file open
// already, else the file read. 0, after telling the user, when it cannot be.
uint64_t Editor::openTileSetFile(const std::string& path, const std::string& mapName) {
    for (int i = 0; i < st.documentCount; ++i) {
        const Document* d = st.documents[i].get();
        if (d && !d->isMap() && !path.empty() && d->path == path) return d->id;
    }
    LoadResult read = path.empty() ? LoadResult{} : loadGraphic(path, codec);
    if (!read.document) {
        ui.showMessage(mapName + ": its tile set " + (path.empty() ? "" : path + " ") +
                           "can't be read; the map's copy is kept for a later start.",
                       text::kRecoveryCaption);
        return 0;
    }
    const uint64_t id = read.document->id;
    registerGraphic(std::move(read.document));
    return id;
}
