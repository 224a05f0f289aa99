# What the tests that drive the program as a screen reader's user share (sourced, inside
# desktop-session.sh): the program's accessible name and windows, the tools, how the program
# starts and how a window is read through the registry with atspi-reader.py. Expects program and
# reader set. Exits 77 when xdotool or the reader's Python binding is not installed.

# xdotool reads the windows' Russian titles only in a UTF-8 locale.
export LC_ALL=C.UTF-8
app='Шпаргалка для шахтёров'
main='Шпаргалка для шахтёров от Quenvik'
plan='План накоплений'
pid=

command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

fail() {
    echo "FAIL: $*"
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    exit 1
}
# Succeeds as soon as the command does, within 20 s.
eventually() {
    local end=$((SECONDS + 20))
    while ((SECONDS < end)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
read_window() { /usr/bin/python3 "$reader" "$app" "$@"; }
window_of() { xdotool search --onlyvisible --name "^$1" | head -n 1; }
# Starts the program with its accessibility bridge always on, and waits until its main window
# (main_window) is on the screen and in the registry.
start_program() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    eventually window_of "$main" || fail "the main window did not appear"
    main_window=$(window_of "$main")
    eventually read_window "$main" walk || fail "the main window is not in the accessibility registry"
}
