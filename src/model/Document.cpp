/*
 * Keeps a graphic's singly linked frame chain, its frame count and its modified flag in step.
 * Frames go in and out through linkTo, which hands out the owning pointer itself, so the head of
 * the chain needs no case of its own in either direction. The modified flag is derived from the
 * history's save point, so a change must be in the history before noteChange is called.
 */
#include "model/Document.h"

#include <atomic>

uint64_t newDocumentId() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

Document::Document(int width, int height, bool withMask, int number)
    : name(newGraphicName(number)), frameCount(1) {
    firstFrame = makeLayer(width, height);
    if (withMask) {
        firstFrame->mask = makeLayer(width, height);
        layerCount = 2;
    }
}

void Document::noteChange() {
    ++revision;
    modified = !history.atSavePoint();
}

void Document::markSaved() {
    history.markSaved();
    modified = false;
}

void Document::markNeverSaved() {
    history.markNeverSaved();
    modified = true;
}

Layer* Document::frame(int n) const {
    Layer* l = firstFrame.get();
    for (int i = 1; l && i < n; ++i) l = l->next.get();
    return l;
}

std::unique_ptr<Layer> Document::blankFrame() const {
    auto frame = makeLayer(firstFrame->width, firstFrame->height);
    if (layerCount == 2) frame->mask = makeLayer(firstFrame->width, firstFrame->height);
    return frame;
}

namespace {
// The link that holds frame n: the chain's head for frame 1, else the next
// link of frame n - 1.
std::unique_ptr<Layer>& linkTo(Document& document, int n) {
    return n == 1 ? document.firstFrame : document.frame(n - 1)->next;
}
}  // namespace

void Document::insertFrame(int n, std::unique_ptr<Layer> frame) {
    std::unique_ptr<Layer>& link = linkTo(*this, n);
    frame->next = std::move(link);
    link = std::move(frame);
    ++frameCount;
}

std::unique_ptr<Layer> Document::unlinkFrame(int n) {
    std::unique_ptr<Layer>& link = linkTo(*this, n);
    std::unique_ptr<Layer> frame = std::move(link);
    link = std::move(frame->next);
    --frameCount;
    return frame;
}

void Document::moveFrame(int from, int to) {
    if (from == to) return;
    // The frame is taken out first, so to is its place in the finished chain: moving 1 to 3 in A B
    // C leaves B C, and inserting at 3 gives B C A.
    insertFrame(to, unlinkFrame(from));
}

std::string newGraphicName(int number) {
    std::string name = "NEW";
    // Two digits are kept: 7 gives NEW07 and 123 gives NEW23.
    name += static_cast<char>('0' + (number / 10) % 10);
    name += static_cast<char>('0' + number % 10);
    return name;
}
