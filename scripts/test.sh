#!/usr/bin/env bash
# Builds Tilmora and runs every test: once normally (the window tests under a
# private Xvfb display) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target for a few seconds (any
# finding fails). Leaves a screenshot of the window in build/. The install
# tests check the installed tree with the desktop's own tools
# (desktop-file-validate, update-mime-database, gio, man, appstreamcli).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh" build-essential cmake ninja-build libwxgtk3.2-dev libgtk-3-dev libcairo2-dev libseccomp-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev libzstd-dev libgtest-dev \
  libbenchmark-dev xvfb xauth desktop-file-utils shared-mime-info libglib2.0-bin man-db \
  groff-base strace tiled appstream
jobs=$(nproc)

run_suite() {  # build directory, extra cmake flags...
  local dir="$1"; shift
  # Tests and benchmarks named explicitly: scripts/run.sh turns them off in build/.
  # A warning fails the build here.
  cmake -S "$root" -B "$dir" -G Ninja -DBUILD_TESTING=ON -DTILMORA_BENCH=ON \
    -DTILMORA_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" \
     ctest --output-on-failure --no-tests=error -j "$jobs")
}

export GTK_OVERLAY_SCROLLING=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

echo "== Tests =="
run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTILMORA_SANITIZE=ON
echo "== Fuzzing, a few seconds per target =="
bash "$root/fuzz/run" 3
