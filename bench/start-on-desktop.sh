#!/bin/sh
# The game's start under a window manager, on an Xvfb of its own: for each
# start, milliseconds from the launch to the splash mapped and to the main
# window mapped, and how many times the main window's client size or place
# changed in the 3 s after its first map (with its first and last geometry).
# Each start is in a fresh, empty folder.
#
#   sh bench/start-on-desktop.sh [build folder] [openbox|kwin|xfwm4] [starts]
#       (default: build openbox 5; SCREEN=WxH sets the screen, 1366x768;
#       SETTINGS="[Options]\nBlockSize=32" starts each with those settings)
# Needs Xvfb, xprop and the start_watch target built; kwin_x11 with kwin-style-breeze,
# or xfwm4, for those, and dbus-run-session.
set -eu

build=${1:-build}
manager=${2:-openbox}
starts=${3:-5}
screen=${SCREEN:-1366x768}

build=$(cd "$build" && pwd)
game="$build/zelvik"
work=$(mktemp -d)
chmod 700 "$work"
# Built with the benchmarks (the start_watch target).
watch="$build/bench/start_watch"
[ -x "$watch" ] || { echo "start-on-desktop.sh: build the start_watch target first" >&2; exit 1; }

xvfb_pid=""
manager_pid=""
cleanup() {
    # The window manager runs in a process group of its own (setsid).
    if [ -n "$manager_pid" ]; then kill -TERM -- "-$manager_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display number itself and says which.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work"

case "$manager" in
    openbox)
        setsid openbox --sm-disable >"$work/wm.log" 2>&1 &
        ;;
    kwin)
        # Breeze named, as KDE users see it; no compositing on Xvfb.
        mkdir -p "$work/config"
        printf '[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n[Compositing]\nEnabled=false\n' \
            >"$work/config/kwinrc"
        XDG_CONFIG_HOME="$work/config" KWIN_COMPOSE=N setsid dbus-run-session -- kwin_x11 >"$work/wm.log" 2>&1 &
        ;;
    xfwm4)
        setsid dbus-run-session -- xfwm4 --compositor=off >"$work/wm.log" 2>&1 &
        ;;
    *)
        echo "start-on-desktop.sh: openbox, kwin or xfwm4, not $manager" >&2
        exit 2
        ;;
esac
manager_pid=$!
# Ready once it has put its mark on the root, and a moment more to settle.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
sleep 1

echo "$manager on $DISPLAY ($screen), $starts starts of $game"
echo "start splash_ms main_ms changes first_geometry last_geometry"
results="$work/results"
: >"$results"
for start in $(seq "$starts"); do
    folder="$work/game-$start"
    mkdir "$folder"
    cp "$game" "$folder/zelvik"
    if [ -n "${SETTINGS:-}" ]; then printf '%b\n' "$SETTINGS" >"$folder/Zelvik.ini"; fi
    line=$("$watch" "$folder/zelvik" "$folder" 3000)
    echo "$start $line"
    echo "$line" >>"$results"
done
awk '{ s += $1; m += $2; c += $3; n++ } END {
    if (n) printf "mean: splash %.0f ms, main window %.0f ms, %.1f changes after the first map\n", s / n, m / n, c / n }' \
    "$results"
