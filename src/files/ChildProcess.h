#pragma once
// Running a helper program with bytes in and bytes out, guarded: whatever it
// does (crash, hang, flood its output) the caller gets an answer in time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ChildLimits {
    int timeoutMs = 5000;                                // killed after this
    std::size_t maxOutputBytes = std::size_t{64} << 20;  // killed beyond this
};

struct ChildResult {
    bool started = false;
    bool exitedZero = false;  // ran to the end and exited with status 0
    bool timedOut = false;
    bool floodedOutput = false;
    std::vector<uint8_t> output;  // its standard output
};

// Runs program with args (argv[1]...), feeding input to its standard input
// and collecting its standard output; its standard error is discarded. The
// child is killed (SIGKILL) when it outlives the timeout or writes more than
// the output limit.
ChildResult runChild(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<uint8_t>& input, const ChildLimits& limits = {});
