/*
 * Draws a row of frame pictures that scrolls sideways, marks the current one and reports the index
 * of a clicked one. setView replaces the whole set; refreshPicture only marks one picture stale,
 * and a one-shot timer later has its area repainted, where onPaint converts it again. pictures,
 * bitmaps and stale share one index and must keep the same length.
 */
#include "anim/ui/FrameStripWindow.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <cstdlib>
#include <cstring>

namespace {

// Room for the mark round the current picture, and for the scroll bar.
constexpr int kMarkWidth = 2;
constexpr int kScrollBarRoom = 16;
// How long a changed picture waits before it is shown.
constexpr int kStaleDelayMs = 100;

}  // namespace

FrameStripWindow::FrameStripWindow(wxWindow* parent, std::function<void(int)> onPick)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      pick(std::move(onPick)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Always as tall as the tallest strip, so that showing it never squeezes
    // the colour rows out of a window at its smallest.
    const int height = kStripMaxPictureHeight + 2 * kStripGap + kScrollBarRoom;
    SetMinSize(wxSize(64, height));
    SetScrollRate(8, 0);
    Bind(wxEVT_PAINT, &FrameStripWindow::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &FrameStripWindow::onLeftDown, this);
    staleTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { repaintStale(); });
}

// Relies on shrink and pictureSize, so setView sets both before converting. The malloc buffer
// passes to wxImage, which frees it.
wxBitmap FrameStripWindow::toBitmap(const Pixmap& picture) const {
    if (picture.width() <= 0 || picture.height() <= 0) return wxBitmap();
    const std::size_t bytes = static_cast<std::size_t>(picture.width()) * picture.height() * 3;
    auto* data = static_cast<unsigned char*>(std::malloc(bytes));
    if (!data) return wxBitmap();
    std::memcpy(data, picture.data(), bytes);
    wxImage image(picture.width(), picture.height(), data, false);
    if (shrink > 1) image.Rescale(pictureSize.x, pictureSize.y, wxIMAGE_QUALITY_BOX_AVERAGE);
    return wxBitmap(image);
}

void FrameStripWindow::setView(const FrameStripView& view) {
    bitmaps.clear();
    pictures = view.pictures;
    currentIndex = view.current;
    const Pixmap* first = view.pictures.empty() ? nullptr : view.pictures.front().get();
    // The first picture sets the factor and the size for the whole row: 96 x 96 gives (96 + 63) /
    // 64 = 2, so 48 x 48.
    shrink = first ? frameStripShrink(first->height()) : 1;
    pictureSize =
        first ? wxSize(std::max(1, first->width() / shrink), std::max(1, first->height() / shrink))
              : wxSize(0, 0);
    for (const auto& picture : view.pictures)
        bitmaps.push_back(picture ? toBitmap(*picture) : wxBitmap());
    // A timer still running from the former set then finds nothing marked and repaints nothing.
    stale.assign(bitmaps.size(), false);
    const int count = static_cast<int>(bitmaps.size());
    // Three pictures 32 wide need 4 + 3 * 36 = 112 pixels.
    SetVirtualSize(kStripGap + count * (pictureSize.x + kStripGap), pictureSize.y + 2 * kStripGap);
    Refresh();
}

void FrameStripWindow::refreshPicture(int index) {
    if (index < 0 || index >= pictureCount() || !pictures[static_cast<std::size_t>(index)]) return;
    stale[static_cast<std::size_t>(index)] = true;
    // A running timer is not started again, so a long run of changes still shows about every 100
    // ms instead of waiting for the last one.
    if (!staleTimer.IsRunning()) staleTimer.StartOnce(kStaleDelayMs);
}

// Leaves the marks set: onPaint needs them to know which pictures to convert, and clears them.
void FrameStripWindow::repaintStale() {
    for (int i = 0; i < pictureCount(); ++i) {
        if (!stale[static_cast<std::size_t>(i)]) continue;
        // Widened to take in the mark round the picture, then moved from strip to window
        // coordinates, which RefreshRect expects.
        wxRect area = pictureRect(i).Inflate(kMarkWidth);
        CalcScrolledPosition(area.x, area.y, &area.x, &area.y);
        RefreshRect(area);
    }
}

wxRect FrameStripWindow::pictureRect(int index) const {
    return wxRect(kStripGap + index * (pictureSize.x + kStripGap), kStripGap, pictureSize.x,
                  pictureSize.y);
}

void FrameStripWindow::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Shifts the drawing by the scroll position, so pictureRect can be used unchanged.
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    for (int i = 0; i < pictureCount(); ++i) {
        const wxRect r = pictureRect(i);
        const auto at = static_cast<std::size_t>(i);
        if (stale[at] && pictures[at]) bitmaps[at] = toBitmap(*pictures[at]);
        stale[at] = false;
        if (bitmaps[at].IsOk()) dc.DrawBitmap(bitmaps[at], r.x, r.y);
        if (i == currentIndex) {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(wxPen(wxColour(220, 0, 0), kMarkWidth));
            // One pixel outside the picture, so the two-pixel pen runs in the gap beside it.
            dc.DrawRectangle(wxRect(r).Inflate(kMarkWidth - 1));
        }
    }
}

void FrameStripWindow::onLeftDown(wxMouseEvent& event) {
    int x = 0, y = 0;
    CalcUnscrolledPosition(event.GetX(), event.GetY(), &x, &y);
    // Only x counts, so a click above or below a picture picks it too; a gap gives -1 and is
    // ignored.
    const int index = frameStripIndexAt(x, pictureSize.x, pictureCount());
    if (index >= 0 && pick) pick(index);
}
