#!/usr/bin/env bash
# Builds, once, what the Windows build links: zlib and libxlsxwriter (static), and Qt 6.4.2 (Core,
# Gui, Widgets, Concurrent, PrintSupport, Test, the Windows platform plugin and the Vista style,
# then Svg and Charts), for 64-bit Windows with MinGW-w64, from Debian's own source packages, and
# installs them into VOREK_WIN_PREFIX (default /var/cache/vorek/qt-6.4.2-win64). Each piece is
# built once: a stamp in the prefix marks it done, and a second run does only what is missing.
# Sources and build trees live beside the prefix, under VOREK_WIN_CACHE.
# Qt's host tools (moc, rcc, uic) are Debian's own, of the same version (QT_HOST_PATH=/usr).
#
# Sources: `apt-get source` through fetch-sources.sh. Where a package's sources are already
# unpacked under $VOREK_WIN_CACHE/src as <package>-<version> (for example Qt's own release of the
# same version, where a mirror does not serve Debian's), that folder is used as it is.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${VOREK_WIN_CACHE:-/var/cache/vorek}
prefix=${VOREK_WIN_PREFIX:-$cache/qt-6.4.2-win64}
jobs=${VOREK_JOBS:-$(nproc)}

if [[ -e "$prefix/.complete" ]]; then
    echo "Qt for Windows: $prefix is complete"
    exit 0
fi
for tool in x86_64-w64-mingw32-g++-posix cmake ninja dpkg-source; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is missing (scripts/install-deps.sh windows)" >&2
        exit 1
    }
done
[[ -e /usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake ]] || {
    echo "$0: Debian's Qt host tools are missing (qt6-base-dev, qt6-base-dev-tools)" >&2
    exit 1
}
mkdir -p "$cache/src" "$cache/build" "$prefix"
toolchain=$root/cmake/toolchain-mingw-w64.cmake

# The unpacked sources of PACKAGE[/SUITE] whose folder matches GLOB, fetched when missing.
sources() {
    local found
    found=$(compgen -G "$cache/src/$2" | head -n 1 || true)
    if [[ -z $found ]]; then
        (cd "$cache/src" && "$here/fetch-sources.sh" "$1") >&2 || true
        found=$(compgen -G "$cache/src/$2" | head -n 1 || true)
    fi
    if [[ -z $found || ! -d $found ]]; then
        echo "$0: the sources of $1 could not be fetched with apt-get source. Unpack them, or" \
            "those of the upstream release of the same version, into $cache/src/${2%\*}…" \
            "and run this again." >&2
        exit 1
    fi
    echo "$found"
}
# Whether STEP is done; marks it done.
done_already() { [[ -e "$prefix/.built-$1" ]]; }
mark_done() { touch "$prefix/.built-$1"; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DVOREK_WIN_PREFIX="$prefix")

# zlib, static, for libxlsxwriter alone: in a folder of its own, so that no Qt module compiles
# against its zlib.h instead of the zlib that Qt bundles (and exports under other names).
# Bookworm's own: its security update's sources are not served here, and its fix is in minizip,
# which is not built.
if ! done_already zlib; then
    zlib=$(sources zlib/bookworm 'zlib-1.2.13*')
    cmake -S "$zlib" -B "$cache/build/zlib" "${common[@]}" >/dev/null
    cmake --build "$cache/build/zlib" -j "$jobs" --target zlibstatic
    install -D -m 644 "$cache/build/zlib/libzlibstatic.a" "$prefix/zlib/lib/libz.a"
    install -D -m 644 -t "$prefix/zlib/include" "$zlib/zlib.h" "$cache/build/zlib/zconf.h"
    mark_done zlib
fi

# libxlsxwriter, static. It formats its numbers with its own dtoa, whatever the C library's
# locale.
if ! done_already xlsxwriter; then
    xlsx=$(sources libxlsxwriter 'libxlsxwriter-*')
    cmake -S "$xlsx" -B "$cache/build/xlsxwriter" "${common[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DUSE_DTOA_LIBRARY=ON -DZLIB_LIBRARY="$prefix/zlib/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/zlib/include" >/dev/null
    cmake --build "$cache/build/xlsxwriter" -j "$jobs"
    cmake --install "$cache/build/xlsxwriter" >/dev/null
    # Its zlib named where it is, for whatever includes xlsxwriter.h and links the library.
    version=$(sed -n 's/^#define LXW_VERSION "\(.*\)"$/\1/p' "$prefix/include/xlsxwriter.h")
    cat >"$prefix/lib/pkgconfig/xlsxwriter.pc" <<PC
prefix=$prefix
Name: libxlsxwriter
Description: A C library for creating Excel XLSX files, with its own zlib
Version: $version
Cflags: -I\${prefix}/include -I\${prefix}/zlib/include
Libs: -L\${prefix}/lib -lxlsxwriter -L\${prefix}/zlib/lib -lz
PC
    mark_done xlsxwriter
fi

# Qt's base. OpenGL off with INPUT_opengl=no, which also turns off dynamic OpenGL (a feature
# that the platform plugin otherwise reaches for); Debian's +dfsg sources leave out wintab, hence
# no tablet events.
if ! done_already qtbase; then
    qtbase=$(sources qt6-base 'qt6-base-6.4.2*')
    cmake -S "$qtbase" -B "$cache/build/qtbase" "${common[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DINPUT_opengl=no -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_testlib=ON -DFEATURE_xml=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_accessibility=ON
    cmake --build "$cache/build/qtbase" -j "$jobs"
    cmake --install "$cache/build/qtbase" >/dev/null
    mark_done qtbase
fi

# Qt SVG and Qt Charts, against the Qt just installed.
for module in svg charts; do
    done_already "qt$module" && continue
    src=$(sources "qt6-$module" "qt6-$module-6.4.2*")
    "$prefix/bin/qt-cmake" -S "$src" -B "$cache/build/qt$module" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    cmake --build "$cache/build/qt$module" -j "$jobs"
    cmake --install "$cache/build/qt$module" >/dev/null
    mark_done "qt$module"
done

# The licenses of all that the program takes from here, to travel with it: Qt's (the LGPL, Charts
# under the GPL), those of the libraries that Qt carries inside (from their qt_attribution.json),
# libxlsxwriter's and zlib's.
if ! done_already licenses; then
    licenses=$prefix/licenses
    rm -rf "$licenses"
    mkdir -p "$licenses/3rdparty"
    qtbase=$(sources qt6-base 'qt6-base-6.4.2*')
    install -m 644 "$qtbase/LICENSES/LGPL-3.0-only.txt" "$licenses/Qt-LGPL-3.0-only.txt"
    install -m 644 "$qtbase/LICENSES/GPL-3.0-only.txt" "$licenses/Qt-GPL-3.0-only.txt"
    python3 - "$licenses/3rdparty" "$qtbase/src/3rdparty" "$(sources qt6-svg 'qt6-svg-6.4.2*')/src" \
        "$(sources qt6-charts 'qt6-charts-6.4.2*')/src" <<'PY'
import json, pathlib, shutil, sys
out = pathlib.Path(sys.argv[1])
for top in sys.argv[2:]:
    for attribution in sorted(pathlib.Path(top).rglob("qt_attribution.json")):
        entries = json.loads(attribution.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
            for i, name in enumerate(f for f in files if f):
                source = attribution.parent / name
                if source.is_file():
                    suffix = f"-{i + 1}" if i else ""
                    shutil.copyfile(source, out / f"{entry['Id']}{suffix}.txt")
PY
    install -m 644 "$(sources libxlsxwriter 'libxlsxwriter-*')/License.txt" "$licenses/libxlsxwriter.txt"
    sed -n '/Copyright (C)/,/^\*\//p' "$(sources zlib/bookworm 'zlib-1.2.13*')/zlib.h" >"$licenses/zlib.txt"
    mark_done licenses
fi

touch "$prefix/.complete"
echo "Qt for Windows: installed into $prefix"
