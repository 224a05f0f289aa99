#!/usr/bin/env bash
# The program's start beside the smallest Qt Widgets program's (bench/MinimalWindow.cpp), timed
# from outside as whole processes: PAIRS pairs in turns, each start timed from its spawn until the
# X server maps its titled window (bench/StartupProbe.cpp), on an Xvfb of its own without a window
# manager, with a session bus as on a desktop.
# Usage: bash bench/startup.sh [PAIRS]          (15 pairs unless told)
#   VOREK_BUILD=DIR      the build to take the programs from and build them in (build/test)
#   VOREK_PROGRAM=FILE   another build of the program to time instead of DIR/app/vorek
#   VOREK_NO_BUILD=1     takes the programs as they are, without building them first
# Prints every pair, then for each program the medians of the wall time, the CPU time (user and
# system of all its threads, until the map) and the peak resident memory (until the map), and the
# medians of the pair-by-pair ratios with their least and greatest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOREK_BUILD:-$root/build/test}
pairs=${1:-15}
caption='Шпаргалка для шахтёров от Quenvik'

if [[ -z ${VOREK_STARTUP_INSIDE:-} ]]; then
    [[ $pairs =~ ^[1-9][0-9]*$ ]] || { echo "usage: bash bench/startup.sh [PAIRS]" >&2; exit 2; }
    if [[ -z ${VOREK_NO_BUILD:-} ]]; then
        cmake --build "$build" --target vorek minimal_window startup_probe >/dev/null
    fi
    export VOREK_STARTUP_INSIDE=1
    # A bus of its own for the run, when there is the tool for it: Qt's accessibility bridge
    # asks the session bus at start, and without one the first program would launch a bus for
    # the display.
    bus=()
    command -v dbus-run-session >/dev/null && bus=(dbus-run-session --)
    # The bus says on every start that it may not raise its file limit: no matter here.
    exec xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' "${bus[@]}" \
        bash "$0" "$pairs" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

program=${VOREK_PROGRAM:-$build/app/vorek}
minimal=$build/bench/minimal_window
probe=$build/bench/startup_probe
export QT_QPA_PLATFORM=xcb
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# One start; prints "NAME WALL_MS CPU_MS PEAK_KIB".
start() {
    local line
    case $1 in
    vorek) line=$("$probe" "$caption" 30 "$program") ;;
    minimal) line=$("$probe" "$caption" 30 "$minimal" "$caption") ;;
    esac || { echo "$1 did not show its window" >&2; exit 1; }
    echo "$1 $line"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# The first starts fill the caches (the libraries, the fonts): they are not counted.
start vorek >/dev/null
start minimal >/dev/null
for ((i = 1; i <= pairs; i++)); do
    # Each goes first in every other pair.
    if ((i % 2)); then order=(vorek minimal); else order=(minimal vorek); fi
    for name in "${order[@]}"; do
        start "$name" >>"$results"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

/usr/bin/python3 - "$results" "$program" <<'EOF'
import statistics
import sys

rows = [line.split() for line in open(sys.argv[1])]
runs = {name: [list(map(float, r[1:])) for r in rows if r[0] == name]
        for name in ("vorek", "minimal")}
print("pair   vorek: wall   cpu  peak KiB   minimal: wall   cpu  peak KiB")
for i, (v, m) in enumerate(zip(runs["vorek"], runs["minimal"]), 1):
    print(f"{i:4}   {v[0]:13.1f} {v[1]:5.1f} {v[2]:9.0f}   {m[0]:15.1f} {m[1]:5.1f} {m[2]:9.0f}")
print(f"\nvorek: {sys.argv[2]}")
for name, label in (("vorek", "vorek"), ("minimal", "minimal Qt window")):
    r = runs[name]
    wall, cpu, peak = (statistics.median(x[k] for x in r) for k in range(3))
    print(f"{label:18} median wall {wall:6.1f} ms   CPU {cpu:6.1f} ms   "
          f"peak {peak / 1024:5.1f} MiB")
for k, what in ((0, "wall"), (1, "CPU")):
    ratios = [v[k] / m[k] for v, m in zip(runs["vorek"], runs["minimal"])]
    print(f"ratio {what:4} pair by pair: median {statistics.median(ratios):.2f}   "
          f"least {min(ratios):.2f}   greatest {max(ratios):.2f}")
EOF
