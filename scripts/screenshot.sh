#!/usr/bin/env bash
# Takes the README's screenshot, docs/screenshot.png: the editor, installed
# into a scratch prefix, showing docs/scene.tlm under a private Xvfb display.
# The view settings come from a Tilmora.ini in a scratch XDG_CONFIG_HOME,
# which is where an installed editor looks for the user's own file.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh" build-essential cmake ninja-build libwxgtk3.2-dev libgtk-3-dev libcairo2-dev libseccomp-dev \
  xvfb xauth xdotool imagemagick
out="${1:-$root/docs/screenshot.png}"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tilmora

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tilmora-shot-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cmake --install "$root/build" --prefix "$scratch/prefix" >/dev/null
mkdir -p "$scratch/config/tilmora"
cat >"$scratch/config/tilmora/Tilmora.ini" <<'INI'
; Settings for the screenshot: the scene at x8 with its cells outlined.
Zoom=5;
Size_wx=520;
Size_wy=480;
Pixel_grid=0;
Character_grid=1;
Ink=6;
Paper=1;
Bright=1;
INI
cp "$root/docs/scene.tlm" "$scratch/scene.tlm"

cat >"$scratch/take.sh" <<'TAKE'
set -euo pipefail
scratch="$1" out="$2"
cd "$scratch"
XDG_CONFIG_HOME="$scratch/config" GTK_THEME=Adwaita "$scratch/prefix/bin/tilmora" scene.tlm \
  2>"$scratch/log" &
pid=$!
window=""
for _ in $(seq 100); do  # the title names the graphic once it is open
  window="$(xdotool search --name '^scene' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  kill "$pid"; cat "$scratch/log" >&2
  echo "the editor did not open scene.tlm" >&2; exit 1
fi
sleep 1.5  # let it paint
import -window "$window" "$out"
kill "$pid"
TAKE
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$scratch/take.sh" "$scratch" "$out"
echo "wrote $out"
