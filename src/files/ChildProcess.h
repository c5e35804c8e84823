#pragma once
// Running a helper program with bytes in and bytes out, guarded: whatever it
// does (crash, hang, flood its output) the caller gets an answer in time.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ChildLimits {
    int timeoutMs = 5000;                                // killed after this
    std::size_t maxOutputBytes = std::size_t{64} << 20;  // killed beyond this
    // Called about every 50 ms while the child works; false kills it (the
    // user stopped the work).
    std::function<bool()> stillWanted;
};

struct ChildResult {
    bool started = false;
    bool exitedZero = false;  // ran to the end and exited with status 0
    bool timedOut = false;
    bool floodedOutput = false;
    bool signalled = false;   // ended by a signal (a crash, a limit of its own)
    bool stopped = false;     // killed because it was no longer wanted
    std::vector<uint8_t> output;  // its standard output
};

// Runs program with args (argv[1]...), feeding input to its standard input
// and collecting its standard output; its standard error is discarded. The
// child is killed (SIGKILL) when it outlives the timeout or writes more than
// the output limit.
ChildResult runChild(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<uint8_t>& input, const ChildLimits& limits = {});

// A child started before it is needed: it loads while the caller does other
// things, and is given its input later by finishChild. One never given any
// is killed when dropped.
class StartedChild {
public:
    StartedChild(pid_t pid, int input, int output) : pid(pid), input(input), output(output) {}
    StartedChild(const StartedChild&) = delete;
    StartedChild& operator=(const StartedChild&) = delete;
    ~StartedChild();
    // False once the child has ended by itself.
    bool running();

private:
    friend ChildResult finishChild(std::unique_ptr<StartedChild> child,
                                   const std::vector<uint8_t>& input, const ChildLimits& limits);
    pid_t pid;
    int input;   // the write end of its standard input
    int output;  // the read end of its standard output
};

// The program started with args; null when it could not be.
std::unique_ptr<StartedChild> startChild(const std::string& program,
                                         const std::vector<std::string>& args);
// Feeds input to a started child and collects it as runChild does; the
// timeout counts from now.
ChildResult finishChild(std::unique_ptr<StartedChild> child, const std::vector<uint8_t>& input,
                        const ChildLimits& limits = {});
