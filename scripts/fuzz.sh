#!/usr/bin/env bash
# Builds the libFuzzer targets in build/fuzz (clang, AddressSanitizer, UndefinedBehaviorSanitizer),
# replays each target's seed corpus from fuzz/corpus/, then fuzzes each target in turn.
#
#   scripts/fuzz.sh --smoke    20 s a target; new inputs go to a temporary corpus that is dropped
#   scripts/fuzz.sh [SECONDS]  SECONDS a target (300 unless given); new inputs are kept in
#                              build/fuzz/work/<target>, so the next long run goes on from them
#
# Fails on any crash, failed check, leak, undefined behaviour, input slower than one second or
# memory use above 2 GiB; the reproducer is left in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=300
smoke=false
case "${1:-}" in
--smoke) smoke=true seconds=20 ;;
'') ;;
*[!0-9]* | 0)
    echo "usage: $0 [--smoke | SECONDS]" >&2
    exit 2
    ;;
*) seconds=$1 ;;
esac

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVOREK_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/artifacts" "$build/logs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one target with the common flags. Its whole output goes to the log; shown are its final
# line and, with "stats", libFuzzer's final statistics, or on a failure the report.
run() {
    local name=$1 log=$2 shown='^#[0-9]+[[:space:]]+DONE'
    [[ $3 == stats ]] && shown+='|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)'
    shift 3
    local status=0
    "$build/fuzz/fuzz_$name" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="fuzz/$name.dict" -artifact_prefix="$build/artifacts/$name-" "$@" >"$log" 2>&1 ||
        status=$?
    if [[ $status -ne 0 ]]; then
        echo "fuzz_$name failed (exit $status); the report, from $log:" >&2
        grep -v -E '^(INFO:|#[0-9]+ )' "$log" | tail -n 60 >&2
        return 1
    fi
    grep -E "$shown" "$log" | sed "s/^/  fuzz_$name: /"
}

for name in strtoint calculation events scenarios; do
    seeds=fuzz/corpus/$name
    echo "fuzz_$name: replaying the $(find "$seeds" -type f | wc -l) seeds of $seeds"
    run "$name" "$build/logs/$name-replay.log" final -runs=0 "$seeds"

    if $smoke; then
        work=$scratch/$name
    else
        work=$build/work/$name
    fi
    mkdir -p "$work"
    echo "fuzz_$name: fuzzing for $seconds s, new inputs into $work"
    run "$name" "$build/logs/$name.log" stats -use_value_profile=1 -max_total_time="$seconds" \
        "$work" "$seeds"
done
