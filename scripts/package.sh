#!/usr/bin/env bash
# Builds the Debian package of Tilmora in build-deb/ (a Release build for
# /usr, without tests) and checks it with lintian. Prints the package's path;
# install it with `sudo apt install ./build-deb/tilmora_<version>_<arch>.deb`
# and remove it with `sudo apt remove tilmora`. Arguments go to cmake's
# configure step, e.g. -DTILMORA_PACKAGE_MAINTAINER="Name <address>".
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh" build-essential cmake ninja-build libwxgtk3.2-dev libgtk-3-dev libcairo2-dev \
  libseccomp-dev dpkg-dev lintian
dir="$root/build-deb"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DTILMORA_BENCH=OFF "$@" >/dev/null
cmake --build "$dir"
rm -f "$dir"/tilmora_*.deb
(cd "$dir" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
deb="$(ls "$dir"/tilmora_*.deb)"
# Errors fail; warnings are shown.
lintian --fail-on error "$deb"
echo "$deb"
