/*
 * Runs a program with its standard input and output on pipes, feeds it bytes, gathers what it
 * prints and reports how it ended. startChild spawns it and returns an owner for the process and
 * the two pipe ends; finishChild takes these over, moves data both ways under the limits, then
 * collects the exit status. A child can be started early and given its input later, and runChild
 * does both in one go. A StartedChild that is dropped unfinished kills and collects its process.
 */
#include "files/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

extern char** environ;

namespace {

// Closes its descriptor at scope end, so early returns leak nothing. Setting fd to -1 hands the
// descriptor to another owner.
class Fd {
public:
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fd;
};

bool makePipe(Fd& readEnd, Fd& writeEnd) {
    int ends[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the child. A child holding the write end of
    // its own input would never see that input end.
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd.fd = ends[0];
    writeEnd.fd = ends[1];
    return true;
}

}  // namespace

StartedChild::~StartedChild() {
    if (input >= 0) ::close(input);
    if (output >= 0) ::close(output);
    // The test matters for the kill below: kill with pid 0 would signal the caller's whole process
    // group.
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Not a pure query: once the child has ended, this collects it and clears pid, after which
// finishChild returns no output for it.
bool StartedChild::running() {
    int status = 0;
    if (pid <= 0) return false;
    if (::waitpid(pid, &status, WNOHANG) != pid) return true;
    pid = 0;  // ended and collected
    return false;
}

std::unique_ptr<StartedChild> startChild(const std::string& program,
                                         const std::vector<std::string>& args) {
    Fd inRead, inWrite, outRead, outWrite;
    // If the second pipe fails, the first one's ends are closed by their Fd.
    if (!makePipe(inRead, inWrite) || !makePipe(outRead, outWrite)) return nullptr;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies at 0 and 1 lose the close-on-exec flag and stay open in the program, while the
    // originals close.
    posix_spawn_file_actions_adddup2(&actions, inRead.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite.fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> argvText;
    argvText.push_back(program);
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken only once argvText is complete, since growing it could move the
    // strings.
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so zero is the only success.
    if (spawned != 0) return nullptr;
    auto child = std::make_unique<StartedChild>(pid, inWrite.fd, outRead.fd);
    // The other two ends close on return. The parent must not keep outWrite, or reading would
    // never reach the end of the output.
    inWrite.fd = outRead.fd = -1;  // the child's ends, owned by it now
    return child;
}

ChildResult runChild(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<uint8_t>& input, const ChildLimits& limits) {
    return finishChild(startChild(program, args), input, limits);
}

ChildResult finishChild(std::unique_ptr<StartedChild> child, const std::vector<uint8_t>& input,
                        const ChildLimits& limits) {
    ChildResult result;
    if (!child) return result;
    result.started = true;
    // One already collected (found ended before its input) has nothing to
    // give. One that ended but is not collected yet still has its output in
    // the pipe and its status to collect: a quick child can be done before
    // this is reached, on a busy machine.
    if (child->pid <= 0) return result;
    // Moved out of child, so that its destructor does not close them a second time.
    Fd inWrite(child->input), outRead(child->output);
    child->input = child->output = -1;
    const pid_t pid = child->pid;
    child->pid = 0;  // collected here, not by the destructor
    ::fcntl(inWrite.fd, F_SETFL, O_NONBLOCK);
    // Closing at once tells the child that there is no input.
    if (input.empty()) inWrite.reset();
    // A child that dies early must not take us with SIGPIPE when we write.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);

    // One deadline covers both the transfer and the wait for the exit below.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.timeoutMs);
    std::size_t written = 0;
    uint8_t buffer[65536];
    while (outRead.fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        if (limits.stillWanted && !limits.stillWanted()) {
            result.stopped = true;
            break;
        }
        pollfd fds[2] = {{outRead.fd, POLLIN, 0}, {inWrite.fd, POLLOUT, 0}};
        // With a stillWanted callback a wait lasts 50 ms at most, so it is asked again soon even
        // if the child is silent: 2000 ms left still means a 50 ms wait.
        const int wait = static_cast<int>(limits.stillWanted ? std::min<long long>(left.count(), 50)
                                                             : left.count());
        const int n = ::poll(fds, inWrite.fd >= 0 ? 2 : 1, wait);
        if (n < 0 && errno != EINTR) break;
        // A timeout or an interrupted wait goes round again to check the limits.
        if (n <= 0) continue;
        // This includes a hang-up, where read returns the remaining bytes and then 0, ending the
        // loop.
        if (fds[0].revents) {
            const ssize_t got = ::read(outRead.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                outRead.reset();
                break;
            }
            // Checked before storing, so output never exceeds the limit; the chunk that would
            // cross it is dropped whole.
            if (result.output.size() + static_cast<std::size_t>(got) > limits.maxOutputBytes) {
                result.floodedOutput = true;
                break;
            }
            result.output.insert(result.output.end(), buffer, buffer + got);
        }
        if (inWrite.fd >= 0 && fds[1].revents) {
            const ssize_t put = ::write(inWrite.fd, input.data() + written, input.size() - written);
            if (put > 0) written += static_cast<std::size_t>(put);
            // A full pipe (EAGAIN) just waits for the next round, and a partial write goes on from
            // written. Closing after the last byte gives the child its end of input.
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                inWrite.reset();
        }
    }
    // A child still waiting for input could otherwise linger until the deadline.
    inWrite.reset();
    ::sigaction(SIGPIPE, &previous, nullptr);

    // Collect the child. One that closed its output but lingers gets until the
    // deadline too.
    int status = 0;
    const bool killed = result.timedOut || result.floodedOutput || result.stopped;
    if (killed) ::kill(pid, SIGKILL);
    for (;;) {
        // After a kill the wait may block, as the end is certain; otherwise it looks once a
        // millisecond so that the deadline can still act.
        const pid_t done = ::waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            result.timedOut = true;
            continue;
        }
        if (done == 0) ::usleep(1000);
    }
    // If the loop above stopped the child on a limit, neither flag is set, and timedOut, stopped
    // or floodedOutput gives the reason.
    result.signalled = !killed && WIFSIGNALED(status);
    result.exitedZero = !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}
