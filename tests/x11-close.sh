#!/usr/bin/env bash
# Starts the program on the X server in DISPLAY, waits for its window, closes it as a window
# manager would, and expects the program to exit with status 0 on its own.
# Usage: x11-close.sh PROGRAM CLOSE_WINDOW_TOOL
set -uo pipefail
program=$1
closer=$2
caption='Шпаргалка для шахтёров от Quenvik'

QT_QPA_PLATFORM=xcb "$program" &
pid=$!

if ! "$closer" "$caption" 30; then
    kill "$pid" 2>/dev/null
    wait "$pid"
    echo "FAIL: the window did not appear"
    exit 1
fi

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid"
    echo "FAIL: the program was still running 10 s after the close request"
    exit 1
fi
wait "$pid"
status=$?
echo "the program exited with status $status"
[[ $status -eq 0 ]]
