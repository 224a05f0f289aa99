# Sourced by the tests that need a window manager on the X server in DISPLAY: starting it, finding
# windows and reading their frames as it drew them. Exits 77 (skipped) where openbox or xdotool is
# not installed; on exit, ends the program in pid and the window manager.

# xdotool reads the windows' Russian titles only in a UTF-8 locale.
export LC_ALL=C.UTF-8
for tool in openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

wm= pid=
stop_program_and_wm() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid"
    [[ -n $wm ]] && kill "$wm" 2>/dev/null && wait "$wm"
}
trap stop_program_and_wm EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Starts openbox and waits, up to 10 s, until it manages the screen; sets wm to its process id.
# Returns 1 when it did not start.
start_openbox() {
    openbox --sm-disable &
    wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}

# The first visible window whose name matches, within 15 s.
find_window() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# "X Y WIDTH HEIGHT" of the window's frame: its client area on the root window widened by the
# frame extents the window manager put on it.
frame() {
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4}
        /Absolute upper-left Y/ {y = $4} /^  Width:/ {w = $2} /^  Height:/ {h = $2}
        END {print x, y, w, h}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp')
    [[ -n $x && -n $l ]] || return 1
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# The frame once it has stayed the same for a second (the plan and the guide are placed again once
# the window manager has told them their frames).
settled() {
    local last= now same=0
    for _ in $(seq 60); do
        now=$(frame "$1") || return 1
        if [[ $now == "$last" ]]; then
            ((++same >= 4)) && { echo "$now"; return 0; }
        else
            same=0 last=$now
        fi
        sleep 0.25
    done
    return 1
}
