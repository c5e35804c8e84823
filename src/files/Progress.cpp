/*
 * Holds reports back until the work has lasted kDelay, then thins them out. What the display
 * answers goes back to the work, and a null display lets it run on.
 */
#include "files/Progress.h"

const char* progressText(ProgressStep step) {
    switch (step) {
        case ProgressStep::Decode: return "Decoding the picture";
        case ProgressStep::Scale: return "Scaling the frames";
        case ProgressStep::Fit: return "Fitting the colours to cells";
    }
    return "";
}

DelayedProgress::DelayedProgress(ProgressDisplay* shownOn, Clock givenClock)
    : display(shownOn),
      clock(givenClock ? std::move(givenClock) : Clock(&std::chrono::steady_clock::now)),
      start(clock()) {}

DelayedProgress::~DelayedProgress() {
    if (opened) display->close();
}

bool DelayedProgress::onReport(ProgressStep step, double fraction) {
    if (!display) return true;
    const auto now = clock();
    if (!opened && now - start < kDelay) return true;
    // Reports of one step at 310, 340 and 365 ms show the first and third: 30 ms is below
    // kInterval, 55 ms is not.
    const bool edge = step != lastStep || fraction == 0.0 || fraction >= 1.0;
    if (opened && !edge && now - lastShown < kInterval) return true;
    opened = true;
    lastShown = now;
    lastStep = step;
    return display->show(progressText(step), fraction > 1.0 ? 1.0 : fraction);
}
