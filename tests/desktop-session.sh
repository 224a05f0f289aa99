#!/usr/bin/env bash
# Runs a command on the X server in DISPLAY as on a desktop with a screen reader on: a session
# D-Bus of its own, the accessibility bus with its registry (at-spi2-core), and a window manager
# (openbox). Exits with the command's status, or 77 when one of those pieces is not installed.
# Usage: desktop-session.sh COMMAND [ARGUMENT...]
set -uo pipefail
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd

if [[ -z ${VOREK_DESKTOP_SESSION:-} ]]; then
    for tool in dbus-run-session dbus-send openbox xprop; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    for tool in "$launcher" "$registry"; do
        [[ -x $tool ]] || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    VOREK_DESKTOP_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null' EXIT

# Succeeds as soon as the command does, within 10 s.
eventually() {
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
registry_running() {
    local bus
    bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress) || return 1
    dbus-send --bus="${bus//[[:space:]]/}" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping
}

# The launcher starts the accessibility bus, on which the registry starts when first called.
"$launcher" --launch-immediately &
pids+=($!)
eventually registry_running || { echo "FAIL: the accessibility registry did not start"; exit 1; }
openbox --sm-disable &
pids+=($!)
eventually wm_running || { echo "FAIL: openbox did not start"; exit 1; }

"$@"
