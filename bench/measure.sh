#!/bin/sh
# Whole-process figures of the game against a bare Qt window of the same size
# (bench/BareWindow.cpp), side by side, on a virtual display of its own:
#   - start-up: from the process start to its main window being mapped (the
#     game's 1.5 s splash wait taken off);
#   - peak resident memory over the whole run (GNU time);
#   - idle CPU: the process's CPU time while it waits with nothing to do;
#   - running CPU: the game playing at level 1 with a move key every 0.25 s
#     (the bare window gets the same keys), and the X server's CPU beside it.
# The bare window is measured a second time with one word of text on it
# ("--label"), which shows what the font machinery alone costs any Qt program.
# Each figure is the median of the runs; the ratios are game / bare window and
# game / window with a label.
#
#   sh bench/measure.sh [build folder] [runs]      (default: build 3)
# Needs xvfb-run, xdotool and GNU time (/usr/bin/time).
set -eu

build=${1:-build}
runs=${2:-3}
idle_seconds=${IDLE_SECONDS:-10}
play_seconds=${PLAY_SECONDS:-30}
splash_ms=1500

if [ -z "${MEASURE_DISPLAY_READY:-}" ]; then
    MEASURE_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$build" "$runs"
fi

build=$(cd "$build" && pwd)
game="$build/zelvik"
bare="$build/bench/bare_window"
for program in "$game" "$bare"; do
    [ -x "$program" ] || { echo "missing $program: build the zelvik and bare_window targets" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)
# The X server of this display: xvfb-run started it beside this script.
xserver=$(pgrep -P "$PPID" Xvfb || true)

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# User plus system CPU time of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/${1:-0}/stat" 2>/dev/null || echo 0; }
# share TICKS MILLISECONDS: CPU time as a percentage of one core.
share() { awk -v c="$1" -v ms="$2" -v t="$ticks" 'BEGIN { printf "%.2f", (ms > 0 ? 100000 * c / t / ms : 0) }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# run NAME PROGRAM TITLE START_KEYS [ARGUMENT]: one run; appends "start-up ms,
# peak KiB, idle %, running %, X server %" to $work/NAME.
run() {
    name=$1 program=$2 title=$3 start_keys=$4 argument=${5:-}
    folder="$work/$name.install"
    rm -rf "$folder" && mkdir "$folder" && cp "$program" "$folder/"
    started=$(now_ms)
    # shellcheck disable=SC2086  # no argument at all when it is empty
    (cd "$folder" && exec /usr/bin/time -f %M -o "$work/rss" "./$(basename "$program")" $argument) &
    timer=$!
    window=""
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
        if [ -z "$window" ]; then
            if ! kill -0 "$timer" 2>/dev/null || [ $(($(now_ms) - started)) -gt 30000 ]; then
                echo "$name did not show its window" >&2
                exit 1
            fi
            sleep 0.005
        fi
    done
    startup=$(($(now_ms) - started))
    pid=$(xdotool getwindowpid "$window")

    idle=0 running=0 server=0
    # The label window is there for its start-up and memory only.
    sleep 2
    if [ "$name" != label ]; then
        before=$(cpu_ticks "$pid")
        from=$(now_ms)
        sleep "$idle_seconds"
        idle=$(share $(($(cpu_ticks "$pid") - before)) $(($(now_ms) - from)))

        xdotool windowfocus --sync "$window"
        [ -z "$start_keys" ] || xdotool key "$start_keys"
        before=$(cpu_ticks "$pid")
        server_before=$(cpu_ticks "$xserver")
        from=$(now_ms)
        steps=$((play_seconds * 4))
        step=0
        while [ "$step" -lt "$steps" ]; do
            if [ $((step % 2)) -eq 0 ]; then key=Left; else key=Right; fi
            xdotool key "$key"
            sleep 0.25
            step=$((step + 1))
        done
        elapsed=$(($(now_ms) - from))
        running=$(share $(($(cpu_ticks "$pid") - before)) "$elapsed")
        server=$(share $(($(cpu_ticks "$xserver") - server_before)) "$elapsed")
    fi
    kill -TERM "$pid"
    wait "$timer" || true
    echo "$startup $(tail -n 1 "$work/rss") $idle $running $server" >> "$work/$name"
}

i=1
while [ "$i" -le "$runs" ]; do
    echo "run $i of $runs" >&2
    run game "$game" "Zelvik '2000" alt+s
    run bare "$bare" "Bare window" ""
    run label "$bare" "Bare window with a label" "" --label
    i=$((i + 1))
done

column_median() { awk -v c="$2" '{ print $c }' "$work/$1" | median; }
game_startup=$(($(column_median game 1) - splash_ms))
bare_startup=$(column_median bare 1)
game_rss=$(column_median game 2)
bare_rss=$(column_median bare 2)
label_startup=$(column_median label 1)
label_rss=$(column_median label 2)
game_idle=$(column_median game 3)
bare_idle=$(column_median bare 3)
game_running=$(column_median game 4)
bare_running=$(column_median bare 4)
game_server=$(column_median game 5)
bare_server=$(column_median bare 5)

awk -v gs="$game_startup" -v bs="$bare_startup" -v ls="$label_startup" -v gr="$game_rss" -v br="$bare_rss" \
    -v lr="$label_rss" -v gi="$game_idle" -v bi="$bare_idle" -v gp="$game_running" -v bp="$bare_running" \
    -v gx="$game_server" -v bx="$bare_server" -v idle="$idle_seconds" -v play="$play_seconds" -v runs="$runs" '
function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
BEGIN {
    printf "Medians of %d runs; start-up without the game'"'"'s 1.5 s splash wait; CPU in %% of one core.\n\n", runs
    print "| Figure | Game | Bare window | Game / bare | Bare window with a label | Game / label window |"
    print "|---|---|---|---|---|---|"
    printf "| Start-up to the main window | %d ms | %d ms | %s | %d ms | %s |\n", gs, bs, ratio(gs, bs), ls, ratio(gs, ls)
    printf "| Peak resident memory | %.1f MiB | %.1f MiB | %s | %.1f MiB | %s |\n", gr / 1024, br / 1024, ratio(gr, br), lr / 1024, ratio(gr, lr)
    printf "| Idle CPU (%d s) | %.2f %% | %.2f %% | | | |\n", idle, gi, bi
    printf "| Running CPU (%d s, level 1, a key every 0.25 s) | %.2f %% | %.2f %% | | | |\n", play, gp, bp
    printf "| X server CPU meanwhile | %.2f %% | %.2f %% | | | |\n", gx, bx
}'
