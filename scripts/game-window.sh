# Shell functions shared by the scripts that run the real game on a virtual
# display. Source it; needs xdotool and a DISPLAY.

# Prints the id of the game's main window once it is mapped (the splash has
# the same title but is 406 x 106). Fails after 30 seconds.
game_main_window() {
    pid=$1
    tries=0
    while [ "$tries" -lt 150 ]; do
        for id in $(xdotool search --all --onlyvisible --pid "$pid" --name "^Zelvik '2000\$" 2>/dev/null); do
            if ! xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 406x106'; then
                echo "$id"
                return 0
            fi
        done
        tries=$((tries + 1))
        sleep 0.2
    done
    return 1
}

# Waits up to 10 seconds for the process to end.
game_wait_exit() {
    pid=$1
    tries=0
    while kill -0 "$pid" 2>/dev/null; do
        [ "$tries" -ge 50 ] && return 1
        tries=$((tries + 1))
        sleep 0.2
    done
    return 0
}
