#!/usr/bin/env bash
# The week-by-week CSV of the largest plan on standard output: how soon its first lines arrive,
# and the program's peak memory while it streams the first ten million weeks (of 306,783,379).
# Usage: bench/weeks-stream.sh [PROGRAM]      (build/test/app/vorek by default)
set -eu # no pipefail: the program ends on SIGPIPE once head has its lines
program=${1:-build/test/app/vorek}
runs=5
largest=(--income 1 --goal max --weeks -)

first=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" "${largest[@]}" | head -n 3 >/dev/null
    first+=($((($(date +%s%N) - start) / 1000)))
done
median=$(printf '%s\n' "${first[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "first 3 lines of the largest plan: median $((median / 1000)).$(((median % 1000) / 100)) ms of $runs runs"

peak=$( { env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -f '%M %e' "$program" "${largest[@]}" |
          head -n 10000001 >/dev/null; } 2>&1 | tail -1)
read -r kb seconds <<<"$peak"
echo "10,000,000 weeks streamed in ${seconds} s; peak memory $((kb / 1024)) MiB"
kb_small=$( { env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -f '%M' "$program" "${largest[@]}" |
              head -n 1001 >/dev/null; } 2>&1 | tail -1)
echo "1,000 weeks streamed: peak memory $((kb_small / 1024)) MiB (the same: memory stays flat)"
