#pragma once
// A polite stop: SIGTERM and SIGHUP (a logout, a service manager, kill)
// reach the window's event loop as an ordinary event, through GLib's signal
// sources, instead of ending the process where it stands. The first one runs
// stop(signal) there; from then on both signals have their default effect
// again, so a second one while stop works ends the program at once.
#include <functional>

class SignalStop {
public:
    explicit SignalStop(std::function<void(int)> stop);
    ~SignalStop();
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

private:
    void fire(int signal);

    std::function<void(int)> stop;
    unsigned termSource = 0, hangupSource = 0;  // GLib's sources, while they wait
};

// Ends the process as signal would have, once what it had to do is done.
[[noreturn]] void endBySignal(int signal);
