// What the picture helper's sandbox costs it: closing descriptors, giving up
// privileges, building the seccomp filter and loading it into the kernel.
// The sandbox is for good, so each repetition enters it in a child of its own
// and times it there; fork and exit are not counted. (The filter's cost on
// every later system call is inside the import figures, which go through the
// sandboxed helper.)
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "files/HelperSandbox.h"

namespace {

void BM_EnterHelperSandbox(benchmark::State& state) {
    for (auto _ : state) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            // The pipe's write end becomes standard output, which the sandbox keeps.
            ::dup2(pipeEnds[1], 1);
            const auto start = std::chrono::steady_clock::now();
            const bool entered = enterHelperSandbox();
            const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
            const int64_t answer = entered ? ns : -1;
            const bool written = ::write(1, &answer, sizeof answer) == sizeof answer;
            ::_exit(written ? 0 : 1);
        }
        ::close(pipeEnds[1]);
        int64_t ns = -1;
        const bool read = child > 0 && ::read(pipeEnds[0], &ns, sizeof ns) == sizeof ns;
        ::close(pipeEnds[0]);
        int status = 0;
        if (child > 0) ::waitpid(child, &status, 0);
        if (!read || ns < 0) {
            state.SkipWithError("the sandbox could not be entered");
            return;
        }
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
    }
}
BENCHMARK(BM_EnterHelperSandbox)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
