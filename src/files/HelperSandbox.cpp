#include "files/HelperSandbox.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#if TILMORA_SECCOMP
#include <seccomp.h>
#endif

#if defined(TILMORA_SANDBOX_PROBES)
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

// Everything but standard input, output and error: descriptors the helper
// inherited by mistake, and whatever the toolkit opened while loading.
void closeOtherDescriptors() {
    if (::close_range(3, ~0U, 0) == 0) return;
    rlimit open{};
    rlim_t last = 65536;
    if (::getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur < last) last = open.rlim_cur;
    for (rlim_t fd = 3; fd < last; ++fd) ::close(static_cast<int>(fd));
}

#if TILMORA_SECCOMP

// Builds with the address and undefined-behaviour sanitizers (the tests'
// second run): their runtime finds out whether memory is readable by writing
// it into a pipe of its own, which the filter then lets it make, write and
// close, and looks at its signal stack before the process ends. Still no
// file, socket or program.
#if defined(__SANITIZE_ADDRESS__) || defined(TILMORA_SANITIZERS)
constexpr bool kSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kSanitizers = true;
#else
constexpr bool kSanitizers = false;
#endif
#else
constexpr bool kSanitizers = false;
#endif

// What decoding and encoding need once the picture is in memory, found by
// running every format's decoder and encoder under the filter (the sandbox
// tests and tests/sandbox/strace_check.sh).
bool installFilter() {
    scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter) return false;
    // A system call of another architecture's numbering is no way round it.
    bool ok = ::seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) == 0 &&
              ::seccomp_attr_set(filter, SCMP_FLTATR_CTL_NNP, 1) == 0;
    const auto allow = [&](int call) {
        ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
    };
    const auto allowIf = [&](int call, scmp_arg_cmp condition) {
        ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1, condition) == 0;
    };

    // Its pipes: the request's input in, the answer out, and the toolkit's
    // complaints to standard error (the caller points it at /dev/null).
    allowIf(SCMP_SYS(read), SCMP_A0(SCMP_CMP_EQ, 0));
    if (kSanitizers) {
        allow(SCMP_SYS(pipe2));
        allow(SCMP_SYS(write));
        allow(SCMP_SYS(close));
        allow(SCMP_SYS(sigaltstack));
    } else {
        allowIf(SCMP_SYS(write), SCMP_A0(SCMP_CMP_EQ, 1));
        allowIf(SCMP_SYS(write), SCMP_A0(SCMP_CMP_EQ, 2));
    }
    // Memory, never executable: no new code can be mapped or made runnable.
    allowIf(SCMP_SYS(mmap), SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    allowIf(SCMP_SYS(mprotect), SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    allow(SCMP_SYS(munmap));
    allow(SCMP_SYS(mremap));
    allow(SCMP_SYS(brk));
    allow(SCMP_SYS(madvise));
    // Time.
    allow(SCMP_SYS(clock_gettime));
    allow(SCMP_SYS(gettimeofday));
    // The size of memory: the C library's sort asks before it sorts a large
    // array (the TIFF codec sorts its tables).
    allow(SCMP_SYS(sysinfo));
    // Leaving.
    allow(SCMP_SYS(exit_group));
    allow(SCMP_SYS(exit));

    ok = ok && ::seccomp_load(filter) == 0;
    ::seccomp_release(filter);
    return ok;
}

#else

bool installFilter() { return true; }

#endif

#if defined(TILMORA_SANDBOX_PROBES)

// Test builds only (tilmora-image-probe): after the sandbox is in place, one
// thing it forbids, named by TILMORA_IMAGE_PROBE, is tried. The filter must
// kill the helper; a try that returns at all, failed or not, means it was
// let through, and the helper exits with status 3.
void tryForbidden(const char* probe) {
    if (!probe || !*probe) return;
    if (std::strcmp(probe, "open") == 0) {
        (void)::open("/etc/passwd", O_RDONLY);
    } else if (std::strcmp(probe, "socket") == 0) {
        (void)::socket(AF_INET, SOCK_STREAM, 0);
    } else if (std::strcmp(probe, "exec") == 0) {
        char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
        (void)::execv("/bin/true", argv);
    } else if (std::strcmp(probe, "fork") == 0) {
        if (::fork() == 0) ::_exit(0);
    } else if (std::strcmp(probe, "exec-memory") == 0) {
        (void)::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    } else if (std::strcmp(probe, "limits") == 0) {
        const rlimit more{RLIM_INFINITY, RLIM_INFINITY};
        (void)::setrlimit(RLIMIT_CPU, &more);
    } else {
        ::_exit(4);  // no such probe
    }
    ::_exit(3);
}

#endif

}  // namespace

bool enterHelperSandbox() {
#if defined(TILMORA_SANDBOX_PROBES)
    const char* probe = std::getenv("TILMORA_IMAGE_PROBE");
#endif
    closeOtherDescriptors();
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    if (!installFilter()) return false;
#if defined(TILMORA_SANDBOX_PROBES)
    tryForbidden(probe);
#endif
    return true;
}
