#!/usr/bin/env bash
# Builds calc/ and its tests for other CPUs with Debian's cross compilers and runs them under
# qemu-user: 32-bit x86 (x87 arithmetic, no 128-bit integer type) and ARM64 (long double is
# IEEE binary128); and, named (packaging/windows/build.sh does), for 64-bit Windows with MinGW-w64,
# under Wine. No Qt: GoogleTest is built for each from Debian's sources.
# Usage: cross-test.sh [i686|aarch64|mingw-w64]...    (i686 and aarch64 when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(i686 aarch64)

# Emulated, the tests run about 20 times slower than natively, so the random differential tests
# try a quarter of their inputs (the first quarter of the same sequence).
export VOREK_RANDOM_CASES_DIVISOR=${VOREK_RANDOM_CASES_DIVISOR:-4}

for arch in "${targets[@]}"; do
    toolchain=$root/cmake/toolchain-$arch.cmake
    [[ -f "$toolchain" ]] || { echo "no toolchain file cmake/toolchain-$arch.cmake" >&2; exit 2; }
    build=$root/build/cross-$arch
    runner=qemu
    [[ $arch == mingw-w64 ]] && runner=Wine
    echo "== calc/ and its tests for $arch, under $runner"

    cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$build/prefix" >/dev/null
    cmake --build "$build/googletest" >/dev/null
    cmake --install "$build/googletest" >/dev/null

    cmake -S . -B "$build/vorek" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVOREK_CROSS_PREFIX="$build/prefix" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVOREK_BUILD_UI=OFF -DVOREK_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build/vorek"
    # The tests labelled slow would take minutes under emulation; the native run has them.
    ctest --test-dir "$build/vorek" --output-on-failure --label-exclude slow
done
