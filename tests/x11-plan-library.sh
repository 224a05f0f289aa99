#!/usr/bin/env bash
# The plan window's library is loaded when the plan first opens, not at start: started under a
# window manager (openbox) on the X server in DISPLAY, the program shows its window with neither
# that library nor Qt Charts in its memory, and Ctrl+G then loads both and opens the plan. A copy
# of the program and its core without the plan's library says so in a message box when the plan
# is asked for, and lives on; so does a copy whose plan library is of another build (STALE, when
# given), which it refuses without loading it.
# Usage: x11-plan-library.sh PROGRAM [STALE]
# Exit status 0 when all holds, 1 on a failure, 77 (skipped) without openbox or xdotool.
set -uo pipefail
program=$1
stale=${2:-}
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

# The program and its core, as if the plan's library had not been installed: the core in its
# place relative to the program, where the plan's library would be beside it.
core=$(ldd "$program" | awk '$1 == "libvorek-core.so" {print $3}')
[[ -f $core ]] || fail "the program links no libvorek-core.so: $(ldd "$program")"
libraries="$tmp/bin/$(realpath --relative-to="$(dirname "$program")" "$(dirname "$core")")"
mkdir -p "$tmp/bin" "$libraries"
cp "$program" "$tmp/bin/vorek"
cp "$core" "$libraries/"

# Ctrl+G shows a message box and no plan, and the program lives on.
refused() {
    start "$tmp/bin/vorek"
    ask_for_plan
    box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorek$' | head -n 1)
    [[ -n $box ]] || fail "$1, Ctrl+G showed no message box"
    xdotool search --onlyvisible --name '^План накоплений' >/dev/null && fail "$1, a plan opened"
    kill -0 "$pid" 2>/dev/null || fail "$1, the program ended on Ctrl+G"
    maps 'vorek-plan\.so' && fail "$1, the plan's library was loaded"
    stop
}
refused "without its library"
echo "without its library, the plan's absence is told in a message box"
if [[ -n $stale ]]; then
    cp "$stale" "$libraries/vorek-plan.so"
    refused "with a library of another build"
    echo "a library of another build is refused unloaded, in a message box"
fi
