#!/usr/bin/env bash
# Builds and runs every test: the format check, the -Werror build and its tests, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of the fuzz
# targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/check-format.sh

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure
scripts/cross-test.sh # calc/ and its tests on 32-bit x86 and ARM64, under qemu

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOREK_SANITIZE=ON \
    -DVOREK_BUILD_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build/sanitize
ctest --test-dir build/sanitize --output-on-failure

# The fuzz targets: their seed corpora replayed, then 20 s of fuzzing each.
scripts/fuzz.sh --smoke
