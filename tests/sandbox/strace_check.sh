#!/usr/bin/env bash
# Shows with `strace -f` that tilmora-image enters its sandbox before it
# decodes or encodes a single byte: for a picture of every format it writes,
# decoded, imported and re-encoded, asked on the command line and through the
# pipe of a waiting helper, the trace must hold
#   - the picture file opened and read before the seccomp filter goes in,
#     after the other descriptors are closed and no-new-privileges is set;
#   - after the filter, no open/openat (nor any other call that reaches
#     outside): only reads of its standard input, writes to its standard
#     output (or error), memory without PROT_EXEC, sysinfo, and its exit 0.
# Anyone can run it:  bash tests/sandbox/strace_check.sh build/tilmora-image
# Exit 77 (skipped) without strace, where tracing is not allowed, or for a
# helper built without its filter.
set -euo pipefail
helper="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
command -v strace >/dev/null || { echo "skipped: no strace (Debian: strace)"; exit 77; }
"$helper" --version | grep -q "sandbox: seccomp" ||
    { echo "skipped: $helper is built without its filter"; exit 77; }
strace -f -qq -o /dev/null true 2>/dev/null || { echo "skipped: strace cannot trace here"; exit 77; }
# A build with the sanitizers: their runtime may also make a pipe of its own,
# write it and close it, and look at its signal stack (HelperSandbox.cpp).
# (ldd's whole output is read first: grep -q would leave it writing to a
# closed pipe, and pipefail would then count a match as none.)
sanitizers=0
libraries="$(ldd "$helper" 2>/dev/null || true)"
[[ "$libraries" == *libasan* || "$libraries" == *libubsan* ]] && sanitizers=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A 40x30 picture in the helper's own form ("TRGB", width, height, RGB).
{
    printf 'TRGB\050\000\000\000\036\000\000\000'
    for ((i = 0; i < 40 * 30; i++)); do
        case $((i % 4)) in 0) printf '\000\000\000' ;; 1) printf '\310\000\000' ;;
                          2) printf '\000\310\310' ;; 3) printf '\370\370\370' ;; esac
    done
} >"$work/pic.trgb"

# A request for a waiting helper: the words' size (32-bit little-endian), then
# each word with its NUL.
request() {
    local size=0 word
    for word in "$@"; do size=$((size + ${#word} + 1)); done
    printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((size & 255)) $((size >> 8 & 255)) 0 0)"
    for word in "$@"; do printf '%s\0' "$word"; done
}

# check NAME TRACE [PICTURE]: the rules above, on one trace.
check() {
    local name="$1" trace="$2" picture="${3:-}" verdict
    verdict="$(awk -v picture="$picture" -v sanitizers="$sanitizers" '
        { sub(/^[0-9]+ +/, "") }
        !filtered && /^seccomp\(SECCOMP_SET_MODE_FILTER, 0, \{len=/ && / = 0$/ {
            filtered = NR; next
        }
        !filtered {
            if (/^close_range\(3,/) closed = 1
            if (/^prctl\(PR_SET_NO_NEW_PRIVS, 1/) noPrivs = 1
            if (picture != "" && index($0, "openat(AT_FDCWD, \"" picture "\"") == 1 &&
                match($0, / = [0-9]+$/)) pictureFd = substr($0, RSTART + 3)
            if (pictureFd != "" && index($0, "read(" pictureFd ",") == 1) readBefore = 1
            next
        }
        /^\+\+\+ exited with 0 \+\+\+$/ { exited = 1; next }
        /^(read\(0,|write\([12],|brk\(|munmap\(|mremap\(|madvise\(|sysinfo\(|exit_group\(0\))/ {
            ++after; next
        }
        /^(mmap|mprotect)\(/ && !/PROT_EXEC/ { ++after; next }
        sanitizers && /^(pipe2\(|write\(|close\(|sigaltstack\()/ { ++after; next }
        { bad = bad "\n    after the filter: " $0 }
        END {
            if (!filtered) { print "no seccomp filter installed"; exit }
            if (!closed) print "descriptors not closed before the filter"
            if (!noPrivs) print "no-new-privileges not set before the filter"
            if (picture != "" && !readBefore) print "the picture was not read before the filter"
            if (bad != "") print substr(bad, 2)
            if (!exited) print "did not exit with 0"
            if (closed && noPrivs && (picture == "" || readBefore) && bad == "" && exited)
                print "ok " after
        }' "$trace")"
    if [[ "$verdict" == ok* ]]; then
        printf '%-22s ok: filter in before the first byte; %s calls after it, no open\n' \
            "$name" "${verdict#ok }"
    else
        printf '%-22s FAILED\n%s\n' "$name" "$verdict"
        failures=$((failures + 1))
    fi
}

trace() { strace -f -q -o "$work/trace" "$@"; }

for ext in png bmp gif jpg pcx tif xpm; do
    picture="$work/pic.$ext"
    trace "$helper" encode "$picture" <"$work/pic.trgb" >"$picture"
    check "$ext encode" "$work/trace"
    for ask in decode import; do
        trace "$helper" "$ask" "$picture" >/dev/null
        check "$ext $ask" "$work/trace" "$picture"
        request "$ask" "$picture" >"$work/request"
        trace "$helper" wait <"$work/request" >/dev/null
        check "$ext $ask, waiting" "$work/trace" "$picture"
    done
done
cat "$work/pic.trgb" "$work/pic.trgb" >"$work/two.trgb"
trace "$helper" encode-gif 100 animation.gif <"$work/two.trgb" >/dev/null
check "animated gif" "$work/trace"
trace "$helper" scale 80 60 <"$work/pic.trgb" >/dev/null
check "scale" "$work/trace"

[ "$failures" = 0 ] || { echo "$failures traces broke the sandbox's rules"; exit 1; }
