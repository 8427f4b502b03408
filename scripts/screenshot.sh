#!/bin/sh
# Takes the README's picture of the real game: starts build/zelvik in an
# empty folder on a virtual display, plays a few figures, and saves the main
# window as a PNG (default docs/screenshot.png).
set -eu
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
cmake --build build --target zelvik zelvik_grab
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/zelvik scripts/game-window.sh "$work/"
cat >"$work/session.sh" <<'SESSION'
set -eu
work=$1 grab=$2 out=$3
. "$work/game-window.sh"
"$work/zelvik" &
pid=$!
window=$(game_main_window "$pid") || { kill "$pid"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key alt+s
# A few figures: moved, turned and dropped, so the well has something in it.
for keys in "Left Left Left Up space" "Right Right Right Right space" "Up space" "Left Up Up space" \
            "Right Right space" "Left Left Left Left Left space"; do
    sleep 1.2
    for key in $keys; do
        xdotool key "$key"
        sleep 0.1
    done
done
sleep 1.5
xdotool key F3
sleep 0.5
"$grab" "$window" "$out"
kill "$pid"
SESSION
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    sh "$work/session.sh" "$work" "$(pwd)/build/zelvik_grab" "$(realpath -m "$out")"
echo "saved $out"
