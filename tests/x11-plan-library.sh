#!/usr/bin/env bash
# The plan window's library is loaded when the plan first opens, not at start: started under a
# window manager (openbox) on the X server in DISPLAY, the program shows its window with neither
# that library nor Qt Charts in its memory, and Ctrl+G then loads both and opens the plan. A copy
# of the program without the library says so in a message box when the plan is asked for, and
# lives on.
# Usage: x11-plan-library.sh PROGRAM
# Exit status 0 when all holds, 1 on a failure, 77 (skipped) without openbox or xdotool.
set -uo pipefail
program=$1
caption='Шпаргалка для шахтёров от Quenvik'
source "$(dirname "$0")/openbox.sh"
tmp=$(mktemp -d)
trap 'stop_program_and_wm; rm -rf "$tmp"' EXIT

# Starts PROGRAM and waits for its main window; sets pid and window.
start() {
    QT_QPA_PLATFORM=xcb "$1" 2>"$tmp/log" &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
    [[ -n $window ]] || fail "the main window did not appear: $(cat "$tmp/log")"
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# Whether the running program has mapped a file whose name matches the pattern.
maps() { grep -q -- "$1" "/proc/$pid/maps"; }
# Ctrl+G in the main window, as the user presses it.
ask_for_plan() {
    xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+g || fail "cannot press Ctrl+G"
}

start_openbox || fail "openbox did not start"

start "$program"
maps 'libQt6Charts\.so' && fail "Qt Charts is loaded before the plan is asked for"
maps 'vorek-plan\.so' && fail "the plan's library is loaded before the plan is asked for"
echo "started without the plan's library and Qt Charts"
ask_for_plan
timeout 30 xdotool search --sync --onlyvisible --name '^План накоплений' >/dev/null ||
    fail "Ctrl+G opened no plan: $(cat "$tmp/log")"
maps 'vorek-plan\.so' || fail "the plan opened, but not from the plan's library"
maps 'libQt6Charts\.so' || fail "the plan opened without Qt Charts"
echo "Ctrl+G loaded the plan's library and opened the plan"
stop

# The program alone, as if its library had not been installed.
cp "$program" "$tmp/vorek"
start "$tmp/vorek"
ask_for_plan
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorek$' | head -n 1)
[[ -n $box ]] || fail "without its library, Ctrl+G showed no message box"
xdotool search --onlyvisible --name '^План накоплений' >/dev/null && fail "a plan opened without its library"
kill -0 "$pid" 2>/dev/null || fail "without its library, the program ended on Ctrl+G"
echo "without its library, the plan's absence is told in a message box"
stop
