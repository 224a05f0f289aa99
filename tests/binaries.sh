#!/usr/bin/env bash
# What the program's binaries hold: the plan window's library exports its plugin entry points and
# nothing else; the built-in font and the calculation are in the shared core alone, which the
# program and the plan's library take them from.
# Usage: binaries.sh PROGRAM CORE PLAN_LIBRARY
set -euo pipefail
program=$1 core=$2 plan=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

exports=$(nm -D --defined-only "$plan" | awk '{print $3}' | LC_ALL=C sort)
[[ $exports == $'qt_plugin_instance\nqt_plugin_query_metadata_v2' ]] ||
    fail "the plan's library exports more than its entry points:"$'\n'"$exports"
echo "the plan's library exports: $(tr '\n' ' ' <<<"$exports")"

# Defined in the binary: the font's resource, and a function of the calculation.
defines() { nm -C --defined-only "$1" | grep -F -- "$2" >/dev/null; }
for symbol in 'qInitResources_vorek_fonts()' 'vorek::BalancePath::BalanceOn(long) const'; do
    defines "$core" "$symbol" || fail "the core lacks $symbol"
    for binary in "$program" "$plan"; do
        defines "$binary" "$symbol" && fail "$(basename "$binary") has a copy of $symbol"
    done
    echo "$symbol: in the core alone"
done
