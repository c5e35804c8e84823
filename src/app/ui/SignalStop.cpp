/*
 * Turns SIGTERM and SIGHUP into one call of stop, made from the GLib main loop and not inside a
 * signal handler, so that stop may do ordinary work. The first signal retires both sources;
 * endBySignal ends the process as the signal itself would.
 */
#include "app/ui/SignalStop.h"

#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

namespace {

void defaultAction(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

struct Source {
    SignalStop* owner;
    int signal;
};

}  // namespace

SignalStop::SignalStop(std::function<void(int)> stop) : stop(std::move(stop)) {
    const auto add = [this](int signal) {
        // Owned by the GLib source, whose destroy function deletes it, whether the source fires or
        // is removed.
        auto* source = new Source{this, signal};
        return g_unix_signal_add_full(
            G_PRIORITY_HIGH, signal,
            [](gpointer data) -> gboolean {
                auto* s = static_cast<Source*>(data);
                s->owner->fire(s->signal);
                return G_SOURCE_REMOVE;
            },
            source, [](gpointer data) { delete static_cast<Source*>(data); });
    };
    termSource = add(SIGTERM);
    hangupSource = add(SIGHUP);
}

SignalStop::~SignalStop() {
    if (termSource) g_source_remove(termSource);
    if (hangupSource) g_source_remove(hangupSource);
}

void SignalStop::fire(int signal) {
    // Each source removes itself when it fires; the other goes here.
    unsigned& fired = signal == SIGTERM ? termSource : hangupSource;
    unsigned& other = signal == SIGTERM ? hangupSource : termSource;
    // Zeroed so that the destructor doesn't remove a source already gone.
    fired = 0;
    if (other) g_source_remove(other);
    other = 0;
    // A second signal while stop works ends the program at once.
    defaultAction(SIGTERM);
    defaultAction(SIGHUP);
    if (stop) stop(signal);
}

// The default action must be set and the signal unblocked before raise can end the process. The
// exit is a fallback: SIGTERM, 15, gives 143.
void endBySignal(int signal) {
    defaultAction(signal);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}
