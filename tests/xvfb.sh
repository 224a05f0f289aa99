#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb with one screen of the given size, on a display
# number the server picks itself (-displayfd), so that two servers never race for one number and
# the command never starts on a display that is not there. Ends the server when the command ends,
# and exits with the command's status.
# Usage: xvfb.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
set -uo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 WIDTHxHEIGHT COMMAND [ARGUMENT...]" >&2; exit 2; }
size=$1
shift

fifo=$(mktemp -u)
mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
server=$!
# The server writes its display number once it accepts connections; nothing, when it fails.
read -r -t 30 number <"$fifo"
rm -f "$fifo"
if [[ ! $number =~ ^[0-9]+$ ]] || ! kill -0 "$server" 2>/dev/null; then
    echo "FAIL: Xvfb did not start" >&2
    kill "$server" 2>/dev/null
    exit 1
fi
export DISPLAY=:$number
unset XAUTHORITY
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
