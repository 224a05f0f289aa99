#!/usr/bin/env bash
# Runs x11-hint-click.py on the X server in DISPLAY with a session bus of its own, on which the
# accessibility bus starts. Exit status 77 (skipped) when a tool it needs is missing.
# Usage: x11-hint-click.sh PROGRAM PROBE
set -uo pipefail
for tool in openbox xdotool xprop dbus-run-session; do
    command -v "$tool" >/dev/null || {
        echo "SKIP: $tool is missing"
        exit 77
    }
done
[[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ]] || {
    echo "SKIP: the accessibility bus (at-spi2-core) is missing"
    exit 77
}
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
    echo "SKIP: pyatspi (python3-pyatspi) is missing"
    exit 77
}
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/x11-hint-click.py" "$@"
