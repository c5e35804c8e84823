#pragma once
// How long work (decoding a large picture, scaling and fitting many frames)
// tells how far it is: the work reports each step's fraction as it goes, and
// stops when a report says so. What is shown of it, and when, is the
// caller's: DelayedProgress shows nothing for work that ends in a moment.
#include <chrono>
#include <functional>
#include <string>

enum class ProgressStep { Decode, Scale, Fit };

// "Decoding the picture", "Scaling the frames", "Fitting the colours to cells".
const char* progressText(ProgressStep step);

class Progress {
public:
    virtual ~Progress() = default;
    // Step has come to fraction (0 to 1; below 0 when its length is unknown,
    // as while waiting for the decoder). False asks the work to stop, and
    // every report after it says the same.
    bool report(ProgressStep step, double fraction) {
        if (!stop && !onReport(step, fraction)) stop = true;
        return !stop;
    }
    // True once a report asked the work to stop.
    bool stopped() const { return stop; }

protected:
    virtual bool onReport(ProgressStep step, double fraction) = 0;

private:
    bool stop = false;
};

// Where progress is shown: a window's progress box, a terminal's line.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // Shows text and fraction (below 0: unknown, a moving bar); false when
    // the user asked to stop.
    virtual bool show(const std::string& text, double fraction) = 0;
    // The work has ended: nothing more is shown.
    virtual void close() = 0;
};

// Progress shown on a display only once the work has lasted delay, then at
// most every 50 ms (a step's start and end always), and closed when this
// ends. The clock is the system's steady one unless a test gives its own.
class DelayedProgress : public Progress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kDelay{300};
    static constexpr std::chrono::milliseconds kInterval{50};

    explicit DelayedProgress(ProgressDisplay* display, Clock clock = {});
    DelayedProgress(const DelayedProgress&) = delete;
    DelayedProgress& operator=(const DelayedProgress&) = delete;
    ~DelayedProgress() override;

    bool shown() const { return opened; }

protected:
    bool onReport(ProgressStep step, double fraction) override;

private:
    ProgressDisplay* display;
    Clock clock;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastShown;
    bool opened = false;
    ProgressStep lastStep = ProgressStep::Decode;
};
