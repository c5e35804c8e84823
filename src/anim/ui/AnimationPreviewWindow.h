#pragma once
// The animation preview: a small window of its own that plays the current
// graphic's frames. It counts time with a timer and turns its controls into
// AnimationPlayer calls; which frame shows, in which flash phase and how it is
// drawn, the player decides.
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <functional>
#include <optional>

#include "anim/AnimationPlayer.h"

class wxButton;
class wxChoice;
class wxPanel;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticText;

class AnimationPreviewWindow : public wxFrame {
public:
    // source answers the graphic to play now (null: none); it is asked again
    // at every change, so the window never keeps a graphic that was closed.
    // onClosed runs when the user closes the window, before it goes. It
    // plays with playback as it was left; without, at the zoom that fits the
    // graphic. playbackChanged hears of every change of the settings, the
    // first fit included.
    AnimationPreviewWindow(wxWindow* parent, std::function<const Document*()> source,
                           std::function<void()> onClosed,
                           std::optional<PlaybackSettings> playback = std::nullopt,
                           std::function<void(const PlaybackSettings&)> playbackChanged = {});
    ~AnimationPreviewWindow() override;

    // The graphic, its frames or their cells changed.
    void graphicChanged();
    // Stops playing and forgets the source, for an owner that is going away.
    void detach();

    const AnimationPlayer& player() const { return playerState; }
    // The picture on show, drawn again first if it is out of date.
    const wxBitmap& picture();

    // The controls, as the user works them.
    void togglePlay();
    void stepForward();
    void stepBack();
    void setTicksPerFrame(int ticks);
    void setZoom(int zoom);
    void setOrder(PlayOrder order);
    void setView(MaskView view);
    // Time passed, as the timer hands it over.
    void advance(int64_t milliseconds);

private:
    void buildControls();
    void syncControls();
    // The player's settings changed: the listener hears of them.
    void settingsChanged();
    void pictureChanged();
    void onTimer(wxTimerEvent& event);
    void onPaintPicture(wxPaintEvent& event);
    void onClose(wxCloseEvent& event);
    void onFramesPerSecond(wxSpinDoubleEvent& event);

    std::function<const Document*()> source;
    std::function<void()> closed;
    std::function<void(const PlaybackSettings&)> settingsListener;
    AnimationPlayer playerState;
    wxTimer timer;
    wxStopWatch clock;
    long lastMilliseconds = 0;

    wxBitmap shown;
    bool stale = true;

    wxPanel* rootPanel = nullptr;
    wxPanel* pictureView = nullptr;
    wxButton* playButton = nullptr;
    wxStaticText* frameLabel = nullptr;
    wxSpinCtrl* ticksControl = nullptr;
    wxSpinCtrlDouble* fpsControl = nullptr;
    wxChoice* zoomControl = nullptr;
    wxChoice* orderControl = nullptr;
    wxChoice* viewControl = nullptr;
};
