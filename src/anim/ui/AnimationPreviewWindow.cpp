/*
 * Plays a graphic's frames in a window and keeps its controls in step with the player. A control's
 * handler changes playerState, syncControls writes the resulting settings back to the controls,
 * and the settings listener is told. Changes to the picture only set stale and ask for a repaint;
 * the paint handler then calls picture(), which draws the bitmap anew if needed. The timer takes a
 * shorter way through advance(). The graphic is fetched through source at each use and may be
 * null.
 */
#include "anim/ui/AnimationPreviewWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>

namespace {

// Room round the picture, and the smallest picture area, in window pixels.
constexpr int kMargin = 8;
constexpr int kMinPictureSide = 64;
// The window opens at the largest zoom that keeps the picture within this.
constexpr int kOpeningAreaWidth = 512;
constexpr int kOpeningAreaHeight = 384;

// An empty picture or a failed allocation gives an invalid bitmap, which onPaintPicture leaves
// undrawn.
wxBitmap toBitmap(const Pixmap& picture) {
    if (picture.width() <= 0 || picture.height() <= 0) return wxBitmap();
    const std::size_t bytes = static_cast<std::size_t>(picture.width()) * picture.height() * 3;
    // wxImage takes over this buffer and releases it with free(), so it must come from malloc and
    // must not be freed here.
    auto* data = static_cast<unsigned char*>(std::malloc(bytes));
    if (!data) return wxBitmap();
    // Pixmap has to hold its rows without padding, three bytes a pixel, for this single copy to be
    // right.
    std::memcpy(data, picture.data(), bytes);
    return wxBitmap(wxImage(picture.width(), picture.height(), data, false));
}

// On X11 the preview floats over the main window as a tool window. A Wayland
// compositor keeps the keyboard with such a window when its parent is
// clicked, so the main window's keys would stop working while the preview is
// open: there it is a window of its own, and a click on either window gives
// that one the keyboard.
long previewStyle() {
    if (wxGetDisplayInfo().type == wxDisplayWayland) return wxDEFAULT_FRAME_STYLE;
    return wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW;
}

}  // namespace

AnimationPreviewWindow::AnimationPreviewWindow(wxWindow* parent,
                                               std::function<const Document*()> graphic,
                                               std::function<void()> onClosed,
                                               std::optional<PlaybackSettings> playback,
                                               std::function<void(const PlaybackSettings&)> changed)
    : wxFrame(parent, wxID_ANY, "Preview animation", wxDefaultPosition, wxDefaultSize,
              previewStyle()),
      source(std::move(graphic)),
      closed(std::move(onClosed)),
      settingsListener(std::move(changed)),
      playerState(playback.value_or(PlaybackSettings{})),
      timer(this) {
    // Comes first, because graphicChanged below reaches for the controls and the picture panel.
    buildControls();
    Bind(wxEVT_TIMER, &AnimationPreviewWindow::onTimer, this);
    Bind(wxEVT_CLOSE_WINDOW, &AnimationPreviewWindow::onClose, this);
    // Reads the member source, as the argument graphic has been moved from. playback was only
    // copied from, so it still tells whether settings were handed in; if so, their zoom stands.
    if (const Document* document = source ? source() : nullptr;
        !playback && document && document->firstFrame)
        playerState.setZoom(fittingZoom(document->firstFrame->width, document->firstFrame->height,
                                        kOpeningAreaWidth, kOpeningAreaHeight));
    settingsChanged();
    graphicChanged();
    // One machine tick per timer call at best; the player counts the real
    // time passed, so a late call loses nothing.
    clock.Start();
    // Every 20 ms (1000 / 50). The clock starts at zero, as lastMilliseconds does, so the first
    // call passes on just the time since this point.
    timer.Start(kMillisecondsPerTick);
}

AnimationPreviewWindow::~AnimationPreviewWindow() { timer.Stop(); }

// Builds the controls on one panel and ties them to the same public methods that other code can
// call. The windows belong to their wx parent, so the pointers kept in the members are never
// deleted here.
void AnimationPreviewWindow::buildControls() {
    auto* panel = rootPanel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);

    pictureView = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE);
    // wxAutoBufferedPaintDC needs this style: wx no longer erases the background, and the paint
    // handler must fill the whole area itself.
    pictureView->SetBackgroundStyle(wxBG_STYLE_PAINT);
    pictureView->Bind(wxEVT_PAINT, &AnimationPreviewWindow::onPaintPicture, this);
    // The only row with a proportion of 1, so extra height in the window goes to the picture.
    column->Add(pictureView, 1, wxEXPAND | wxALL, kMargin);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* back =
        new wxButton(panel, wxID_ANY, "<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    back->SetToolTip("Step back one frame");
    playButton = new wxButton(panel, wxID_ANY, "Pause");
    auto* forward =
        new wxButton(panel, wxID_ANY, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    forward->SetToolTip("Step forward one frame");
    frameLabel = new wxStaticText(panel, wxID_ANY, "");
    buttons->Add(back, 0, wxALIGN_CENTRE_VERTICAL);
    buttons->Add(playButton, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, 4);
    buttons->Add(forward, 0, wxALIGN_CENTRE_VERTICAL);
    buttons->Add(frameLabel, 1, wxALIGN_CENTRE_VERTICAL | wxLEFT, kMargin);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, kMargin);

    auto* speed = new wxFlexGridSizer(4, 4, kMargin);
    // The starting 8, like the 6.25 below, is replaced by the player's value in syncControls at
    // the end.
    ticksControl = new wxSpinCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 1, kMaxTicksPerFrame, 8);
    ticksControl->SetToolTip("How long each frame shows, in the machine's 50 Hz ticks");
    // The range mirrors that of the ticks: 50 / 250 = 0.2 frames per second at the slowest, 50 at
    // one tick per frame.
    fpsControl =
        new wxSpinCtrlDouble(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             framesPerSecond(kMaxTicksPerFrame), kTicksPerSecond, 6.25, 0.25);
    fpsControl->SetDigits(2);
    speed->Add(new wxStaticText(panel, wxID_ANY, "Ticks per frame"), 0, wxALIGN_CENTRE_VERTICAL);
    speed->Add(ticksControl);
    speed->Add(new wxStaticText(panel, wxID_ANY, "Frames per second"), 0, wxALIGN_CENTRE_VERTICAL);
    speed->Add(fpsControl);

    zoomControl = new wxChoice(panel, wxID_ANY);
    // Entry 0 is x1, so the handler adds 1 to the selection and syncControls takes 1 off.
    for (int z = 1; z <= kMaxPlaybackZoom; ++z) zoomControl->Append(wxString::Format("x%d", z));
    orderControl = new wxChoice(panel, wxID_ANY);
    orderControl->Append("Loop");
    orderControl->Append("Ping-pong");
    // The entries must stay in the order of MaskView's values, because the selection is cast to
    // MaskView and back.
    viewControl = new wxChoice(panel, wxID_ANY);
    viewControl->Append("Graphic");
    viewControl->Append("Mask");
    viewControl->Append("Over ground");
    viewControl->SetToolTip("Over ground: the sprite drawn through its mask, as a game draws it");
    speed->Add(new wxStaticText(panel, wxID_ANY, "Zoom"), 0, wxALIGN_CENTRE_VERTICAL);
    speed->Add(zoomControl);
    speed->Add(new wxStaticText(panel, wxID_ANY, "Order"), 0, wxALIGN_CENTRE_VERTICAL);
    speed->Add(orderControl);
    speed->Add(new wxStaticText(panel, wxID_ANY, "Show"), 0, wxALIGN_CENTRE_VERTICAL);
    speed->Add(viewControl);
    column->Add(speed, 0, wxALL, kMargin);
    panel->SetSizer(column);

    back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { stepBack(); });
    forward->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { stepForward(); });
    playButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { togglePlay(); });
    ticksControl->Bind(wxEVT_SPINCTRL,
                       [this](wxSpinEvent& event) { setTicksPerFrame(event.GetPosition()); });
    fpsControl->Bind(wxEVT_SPINCTRLDOUBLE, &AnimationPreviewWindow::onFramesPerSecond, this);
    zoomControl->Bind(wxEVT_CHOICE,
                      [this](wxCommandEvent& event) { setZoom(event.GetSelection() + 1); });
    orderControl->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        setOrder(event.GetSelection() == 1 ? PlayOrder::PingPong : PlayOrder::Loop);
    });
    viewControl->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        setView(static_cast<MaskView>(event.GetSelection()));
    });
    syncControls();
}

// The controls show the player's settings (the speeds snapped to whole ticks).
void AnimationPreviewWindow::syncControls() {
    const PlaybackSettings& s = playerState.settings();
    playButton->SetLabel(playerState.playing() ? "Pause" : "Play");
    ticksControl->SetValue(s.ticksPerFrame);
    // Shows the rate the whole ticks really give: 4 ticks read as 12.5.
    fpsControl->SetValue(framesPerSecond(s.ticksPerFrame));
    zoomControl->SetSelection(s.zoom - 1);
    orderControl->SetSelection(s.order == PlayOrder::PingPong ? 1 : 0);
    viewControl->SetSelection(static_cast<int>(s.view));
    const int count = playerState.frameCount();
    frameLabel->SetLabel(count == 0
                             ? wxString("No graphic")
                             : wxString::Format("Frame %d of %d", playerState.frame() + 1, count));
}

void AnimationPreviewWindow::settingsChanged() {
    if (settingsListener) settingsListener(playerState.settings());
}

void AnimationPreviewWindow::graphicChanged() {
    const Document* document = source ? source() : nullptr;
    // Without a graphic the player gets 0 frames, which the label shows as "No graphic".
    playerState.setFrameCount(document ? document->frameCount : 0);
    pictureChanged();
}

// The callbacks may reach into the owner, so they are all dropped and the window can outlive it. A
// later close then calls nobody, and picture() gives an empty bitmap.
void AnimationPreviewWindow::detach() {
    timer.Stop();
    source = nullptr;
    closed = nullptr;
    settingsListener = nullptr;
    playerState.setFrameCount(0);
    stale = true;
}

void AnimationPreviewWindow::pictureChanged() {
    // Drawn at the next paint, so that many edits between two paints (a
    // drag) cost one drawing.
    stale = true;
    syncControls();
    // The picture area takes the size of the picture at the zoom chosen.
    const Document* document = source ? source() : nullptr;
    const Layer* first = document ? document->firstFrame.get() : nullptr;
    const int zoom = playerState.settings().zoom;
    // The picture with a margin, and the area's border round it.
    const wxSize border = pictureView->GetSize() - pictureView->GetClientSize();
    // A picture 16 pixels wide at zoom 3 takes 48, raised to 64, and 80 with both margins; at zoom
    // 8 it takes 128 + 16 = 144.
    const wxSize wanted =
        wxSize(std::max(kMinPictureSide, first ? first->width * zoom : 0) + 2 * kMargin,
               std::max(kMinPictureSide, first ? first->height * zoom : 0) + 2 * kMargin) +
        border;
    // Resizes only when the wanted size differs, so an edit or a step leaves alone a window the
    // user has made larger.
    if (pictureView->GetMinSize() != wanted) {
        pictureView->SetMinSize(wanted);
        const wxSize needed = rootPanel->GetSizer()->GetMinSize();
        // The minimum goes first: after a smaller zoom the old, larger one could keep the window
        // from shrinking.
        SetMinClientSize(needed);
        SetClientSize(needed);
        // Needed even if the window keeps its size, as when the controls are wider than the
        // picture: no size event would then lay out the panel.
        rootPanel->Layout();
    }
    pictureView->Refresh(false);
}

// Draws at most once for each time stale is set. The reference is to the member shown, whose
// contents change with the next drawing.
const wxBitmap& AnimationPreviewWindow::picture() {
    if (stale) {
        const Document* document = source ? source() : nullptr;
        shown = document ? toBitmap(playerPicture(playerState, *document)) : wxBitmap();
        stale = false;
    }
    return shown;
}

void AnimationPreviewWindow::togglePlay() {
    playerState.togglePlay();
    syncControls();
}

void AnimationPreviewWindow::stepForward() {
    playerState.stepForward();
    pictureChanged();
}

void AnimationPreviewWindow::stepBack() {
    playerState.stepBack();
    pictureChanged();
}

void AnimationPreviewWindow::setTicksPerFrame(int ticks) {
    playerState.setTicksPerFrame(ticks);
    // Brings the frames per second into line with the new ticks. The picture is not redrawn, since
    // speed alone doesn't change what it shows.
    syncControls();
    settingsChanged();
}

void AnimationPreviewWindow::onFramesPerSecond(wxSpinDoubleEvent& event) {
    playerState.setFramesPerSecond(event.GetValue());
    // Writes the speed back as whole ticks, so the number entered may move to the nearest rate
    // that can be played.
    syncControls();
    settingsChanged();
}

void AnimationPreviewWindow::setZoom(int zoom) {
    playerState.setZoom(zoom);
    pictureChanged();
    settingsChanged();
}

void AnimationPreviewWindow::setOrder(PlayOrder order) {
    playerState.setOrder(order);
    pictureChanged();
    settingsChanged();
}

void AnimationPreviewWindow::setView(MaskView view) {
    playerState.setView(view);
    pictureChanged();
    settingsChanged();
}

// Goes round pictureChanged, since passing time never alters the picture's size. The player can
// report a change while the frame stays the same; then the picture is redrawn but the controls are
// left as they are.
void AnimationPreviewWindow::advance(int64_t milliseconds) {
    const int before = playerState.frame();
    if (!playerState.advance(milliseconds)) return;
    stale = true;
    if (playerState.frame() != before) syncControls();
    pictureView->Refresh(false);
}

void AnimationPreviewWindow::onTimer(wxTimerEvent&) {
    const long now = clock.Time();
    // Hands over the difference between two clock readings: calls at 20 and 65 ms pass on 20 and
    // then 45.
    advance(now - lastMilliseconds);
    lastMilliseconds = now;
}

void AnimationPreviewWindow::onPaintPicture(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(pictureView);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    // Clears the whole area, as neither wx nor Refresh(false) has erased the old picture.
    dc.Clear();
    const wxBitmap& bitmap = picture();
    if (!bitmap.IsOk()) return;
    const wxSize area = pictureView->GetClientSize();
    // Centres the picture; if the area is smaller, the offset stays at 0 and the top-left corner
    // remains in sight.
    dc.DrawBitmap(bitmap, std::max(0, (area.x - bitmap.GetWidth()) / 2),
                  std::max(0, (area.y - bitmap.GetHeight()) / 2));
}

// The timer stops first so that no tick follows, and the owner is told while the window still
// exists. Destroy() deletes a frame only once its pending events are done.
void AnimationPreviewWindow::onClose(wxCloseEvent&) {
    timer.Stop();
    if (closed) closed();
    Destroy();
}
