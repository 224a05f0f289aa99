#!/usr/bin/env bash
# The Windows build from nothing, in one command: the Debian packages it needs, Qt for Windows
# (built once, into VOREK_WIN_PREFIX, default /var/cache/vorek/qt-6.4.2-win64: build-qt.sh), the
# program for 64-bit Windows with MinGW-w64 (build/windows), its zip and its installer
# (package.sh). With --test, also calc/'s tests built for Windows and the tests under Wine
# (test-wine.sh), against the Linux program given, which is built first when it is missing.
# Usage: packaging/windows/build.sh [--test [LINUX-VOREK]]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/packaging/windows
cd "$root"
test=no
linux=$root/build/test/app/vorek
if [[ ${1:-} == --test ]]; then
    test=yes
    [[ -n ${2:-} ]] && linux=$(realpath "$2")
fi
export VOREK_WIN_PREFIX=${VOREK_WIN_PREFIX:-/var/cache/vorek/qt-6.4.2-win64}

scripts/install-deps.sh windows
bash "$here/build-qt.sh"

build=$root/build/windows
version=$(sed -n 's/^project(vorek VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The controls' font, built in as on Linux, and its license, from the build machine's Debian
# package; the install folder of everything is the program's own.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-w64.cmake" \
    -DVOREK_WIN_PREFIX="$VOREK_WIN_PREFIX" -DCMAKE_PREFIX_PATH="$VOREK_WIN_PREFIX" \
    -DQT_HOST_PATH=/usr -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DVOREK_FONT_FILE=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf \
    -DVOREK_BUILD_TESTS=OFF -DVOREK_BUILD_BENCH=OFF -DCMAKE_INSTALL_BINDIR=. >/dev/null
cmake --build "$build"
bash "$here/package.sh" "$build" "$version"

[[ $test == yes ]] || exit 0
echo "== calc/ and its tests for Windows, under Wine"
# At the machine's own speed: every random case, as natively.
VOREK_RANDOM_CASES_DIVISOR=1 scripts/cross-test.sh mingw-w64
if [[ ! -x $linux ]]; then
    cmake --preset test >/dev/null
    cmake --build --preset test --target vorek
fi
# The players' locale, which the tests run both programs in.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
# A Wine prefix of the build's own, made afresh, so that the installer meets a clean user.
export WINEPREFIX=$build/wine
rm -rf "$WINEPREFIX"
bash "$root/tests/xvfb.sh" 1366x768 bash "$here/test-wine.sh" "$build/stage/vorek-$version-win64" \
    "$build/vorek-$version-setup.exe" "$linux" "$build/screenshots"
