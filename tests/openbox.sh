# Sourced by the tests that need a window manager on the X server in DISPLAY.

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
