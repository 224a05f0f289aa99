#!/usr/bin/env bash
# Starts a headless Weston of its own, runs the program on it natively (QT_QPA_PLATFORM=wayland),
# waits until its window is mapped with its title and application id, then asks the program to
# end with SIGTERM, as a desktop session does, and expects it to destroy its window and exit
# with status 0.
# Usage: wayland-close.sh WESTON PROGRAM
set -uo pipefail
weston=$1
program=$2
caption='Шпаргалка для шахтёров от Quenvik'
app_id=org.vorek.Vorek

# Weston and the program meet in a runtime folder of their own, which must be private (0700).
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=vorek-test-$$
weston_pid=
pid=
cleanup() {
    [[ -z "$pid" ]] || kill -KILL "$pid" 2>/dev/null
    if [[ -n "$weston_pid" ]]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for log in "$runtime"/*.log; do
        echo "--- last lines of $(basename "$log")"
        tail -n 20 "$log"
    done
    exit 1
}

export XDG_RUNTIME_DIR=$runtime
"$weston" --backend=headless-backend.so --socket="$socket" --no-config \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [[ -S "$runtime/$socket" ]] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at once"
    sleep 0.1
done
[[ -S "$runtime/$socket" ]] || fail "weston made no socket $socket in 10 s"

# WAYLAND_DEBUG logs every request and event of the program's connection on standard error.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" \
    2>"$runtime/program.log" &
pid=$!

# Mapped: a toplevel with the caption and the application id, configured by the compositor,
# with a buffer attached to its surface after that.
mapped() {
    grep -qF "set_title(\"$caption\")" "$runtime/program.log" &&
        grep -qF "set_app_id(\"$app_id\")" "$runtime/program.log" &&
        sed -n '/xdg_toplevel@[0-9]*\.configure(/,$p' "$runtime/program.log" |
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@'
}
for _ in $(seq 300); do
    mapped && break
    kill -0 "$pid" 2>/dev/null || {
        wait "$pid"
        status=$?
        pid=
        fail "the program ended with status $status before its window was mapped"
    }
    sleep 0.1
done
mapped || fail "no window with the caption and application id $app_id was mapped in 30 s"
echo "the window is mapped: \"$caption\", application id $app_id"

kill -TERM "$pid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program was still running 10 s after SIGTERM"
wait "$pid"
status=$?
pid=
echo "the program exited with status $status"
[[ $status -eq 0 ]] || fail "exit status $status, not 0"
# Ended by its own close, not by the signal: the window went away before the connection did.
grep -q 'xdg_toplevel@[0-9]*\.destroy()' "$runtime/program.log" ||
    fail "the program ended without destroying its window"
