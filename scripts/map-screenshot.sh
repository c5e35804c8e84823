#!/usr/bin/env bash
# Takes the README's picture of the map view, docs/map-view.png: docs/scene.tlm
# made into 8x8 tiles and a map by tilmora-export --make-tiles, its screens
# set to 4x3 tiles, opened in the installed editor at x8 under a private Xvfb
# display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh" build-essential cmake ninja-build libwxgtk3.2-dev libgtk-3-dev libcairo2-dev libseccomp-dev \
  xvfb xauth xdotool imagemagick
out="${1:-$root/docs/map-view.png}"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tilmora tilmora-export tilmora-image

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tilmora-shot-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cmake --install "$root/build" --prefix "$scratch/prefix" >/dev/null
mkdir -p "$scratch/config/tilmora"
cat >"$scratch/config/tilmora/Tilmora.ini" <<'INI'
; Settings for the picture of the map view: x8, room for the tile panel.
Zoom=5;
Size_wx=560;
Size_wy=400;
INI
"$scratch/prefix/bin/tilmora-export" --make-tiles 8x8 "$root/docs/scene.tlm" "$scratch/scene-map.tmx"
# Screens of 4x3 tiles, so that the picture shows their borders and numbers.
sed -i 's/"tilmora-screen-width" type="int" value="[0-9]*"/"tilmora-screen-width" type="int" value="4"/;
        s/"tilmora-screen-height" type="int" value="[0-9]*"/"tilmora-screen-height" type="int" value="3"/' \
  "$scratch/scene-map.tmx"

cat >"$scratch/take.sh" <<'TAKE'
set -euo pipefail
scratch="$1" out="$2"
cd "$scratch"
XDG_CONFIG_HOME="$scratch/config" GTK_THEME=Adwaita GTK_OVERLAY_SCROLLING=0 \
  "$scratch/prefix/bin/tilmora" scene-map.tmx 2>"$scratch/log" &
pid=$!
window=""
for _ in $(seq 100); do  # the title names the map once it is open
  window="$(xdotool search --name '^scene-map' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  kill "$pid"; cat "$scratch/log" >&2
  echo "the editor did not open scene-map.tmx" >&2; exit 1
fi
sleep 1.5  # let it paint
import -window "$window" "$out"
kill "$pid"
TAKE
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$scratch/take.sh" "$scratch" "$out"
echo "wrote $out"
