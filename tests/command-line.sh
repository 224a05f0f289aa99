#!/usr/bin/env bash
# The program's command line, with the X server of DISPLAY and without any display: --help and
# --version print and exit 0 either way, an unknown option is refused with exit status 2, and
# with no display at all the program says so in at most two lines and exits 1.
# Usage: command-line.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# Runs the program with the given arguments; "nodisplay" first takes every display away.
run() {
    local how=$1
    shift
    if [[ $how == nodisplay ]]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"
    else
        QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>"$err"
    fi
}

[[ -n ${DISPLAY:-} ]] || fail "run this under an X server (xvfb-run)"
for how in display nodisplay; do
    run "$how" --help
    status=$?
    [[ $status -eq 0 ]] || fail "--help ($how) exits $status"
    grep -q -- '--version' "$out" || fail "--help ($how) does not list --version"
    grep -q 'Usage: vorek' "$out" || fail "--help ($how) does not name the program"

    for option in --version -v; do
        run "$how" "$option"
        status=$?
        [[ $status -eq 0 ]] || fail "$option ($how) exits $status"
        [[ $(cat "$out") == "Vorek $version" ]] || fail "$option ($how) prints «$(cat "$out")»"
    done

    for option in --frobnicate -q --no-such-thing=1; do
        run "$how" "$option"
        status=$?
        [[ $status -eq 2 ]] || fail "$option ($how) exits $status, not 2"
        grep -q -- "«${option%%=*}»" "$err" || fail "$option ($how): the message does not name it"
    done
done

run nodisplay
status=$?
lines=$(wc -l <"$err")
echo "without a display: exit $status, $lines line(s): $(cat "$err")"
[[ $status -eq 1 ]] || fail "without a display the program exits $status, not 1"
((lines >= 1 && lines <= 2)) || fail "without a display the message has $lines lines"
grep -q 'дисплей' "$err" || fail "without a display the message does not say so"

((failed == 0)) && echo "the command line behaves"
exit $failed
