#!/usr/bin/env bash
# Builds Tilmora and starts it; arguments are graphic files to open.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh" build-essential cmake ninja-build libwxgtk3.2-dev libgtk-3-dev libcairo2-dev libseccomp-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev libzstd-dev
# Only the program: no tests (so no GoogleTest) and no benchmarks.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DTILMORA_BENCH=OFF >/dev/null
cmake --build "$root/build" --target tilmora
exec "$root/build/tilmora" "$@"
