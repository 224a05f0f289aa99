#!/usr/bin/env bash
# Builds the Debian package of the build in $1 with CPack and checks it: its fields and the
# dependencies dpkg-shlibdeps worked out, its file list, the unpacked installation, and that the
# unpacked program starts and shows its window.
# Usage: test-deb.sh BUILD_DIR APP_ID VERSION PLAN_LIBRARY CORE_LIBRARY
set -euo pipefail
build=$(cd "$1" && pwd) APP_ID=$2 VERSION=$3 PLAN_LIBRARY=$4 CORE_LIBRARY=$5
source "$(dirname "$0")/checks.sh"
caption="Шпаргалка для шахтёров от Quenvik"

tmp=$(mktemp -d)
pid=
cleanup() {
    [[ -z "$pid" ]] || kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

deb=$(build_package "$build" "$tmp/out")
arch=$(dpkg --print-architecture)

field() {
    dpkg-deb -f "$deb" "$1"
}
[[ "$(field Package)" == vorek ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$VERSION" ]] || fail "Version: $(field Version)"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ "$(field Section)" == utils ]] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" == *'<'*@*'>' ]] || fail "Maintainer: $(field Maintainer)"
# Native Wayland windows, and Qt's own texts in the desktop's language.
[[ "$(field Recommends)" == "qt6-wayland, qt6-translations-l10n" ]] ||
    fail "Recommends: $(field Recommends)"

depends=$(field Depends)
echo "Depends: $depends"
mapfile -t names < <(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | grep .)
for dep in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6; do
    printf '%s\n' "${names[@]}" | grep -qx "$dep" || fail "Depends lacks $dep"
done
for name in "${names[@]}"; do
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null)" == installed ]] ||
        fail "Depends names $name, which is no package installed here"
done

listing=$(dpkg-deb -c "$deb")
echo "$listing"
awk '{print $6}' <<<"$listing" | grep -v -e '^\./$' -e '^\./usr/' &&
    fail "the package puts files outside /usr"
awk '$1 ~ /^-/ {sub(/^\.\//, "", $6); print $6}' <<<"$listing" | check_file_list "the package"

dpkg-deb -x "$deb" "$tmp/root"
check_tree "$tmp/root"
program="$tmp/root/usr/bin/vorek"
# The program's one library path is its private folder, relative to its own place; the plan's
# library finds the core beside it; the core takes the system's libraries from the system.
search_paths() {
    readelf -d "$1" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]$/\2/p'
}
[[ "$(search_paths "$program")" == "\$ORIGIN/$(realpath -m --relative-to=/usr/bin "/usr/$(dirname "$CORE_LIBRARY")")" ]] ||
    fail "the packaged program's library path is '$(search_paths "$program")', not its private folder"
[[ "$(search_paths "$tmp/root/usr/$PLAN_LIBRARY")" == '$ORIGIN' ]] ||
    fail "the plan's library's path is '$(search_paths "$tmp/root/usr/$PLAN_LIBRARY")', not its own folder"
[[ -z "$(search_paths "$tmp/root/usr/$CORE_LIBRARY")" ]] || fail "the core carries a library path"
# Immediate binding, which lintian's hardening-no-bindnow asks of every ELF file it finds.
for binary in "$program" "$tmp/root/usr/$PLAN_LIBRARY" "$tmp/root/usr/$CORE_LIBRARY"; do
    readelf -d "$binary" | grep -Eq '\(FLAGS(_1)?\).*[[:space:]](BIND_NOW|NOW)' ||
        fail "${binary#"$tmp/root"} is not bound when loaded (no BIND_NOW)"
done

export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Offscreen, a missing library or platform plugin ends the program at once; a window left to
# its event loop keeps it running.
QT_QPA_PLATFORM=offscreen "$program" >"$tmp/offscreen.log" 2>&1 &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || {
    wait "$pid" && status=0 || status=$?
    pid=
    fail "offscreen, the program ended at once with status $status: $(cat "$tmp/offscreen.log")"
}
kill "$pid"
wait "$pid" || true
pid=
echo "offscreen: the program kept running"

# On an X server the window is there to be seen: look for its caption among the windows.
# xwininfo prints the UTF-8 caption only in a UTF-8 locale.
export LC_ALL=C.UTF-8 PROGRAM="$program" CAPTION="$caption"
bash "$(dirname "$0")/../tests/xvfb.sh" 1024x768 bash -c '
    set -u
    QT_QPA_PLATFORM=xcb "$PROGRAM" 2>"$XDG_RUNTIME_DIR/xcb.log" &
    pid=$!
    for _ in $(seq 100); do
        if line=$(xwininfo -root -tree | grep -F "\"$CAPTION\""); then
            echo "X11 window: $line"
            kill "$pid"
            wait "$pid"
            exit 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill "$pid" 2>/dev/null
    echo "FAIL: no window captioned \"$CAPTION\" appeared" >&2
    cat "$XDG_RUNTIME_DIR/xcb.log" >&2
    exit 1
' || fail "the unpacked program showed no window on the X server"

# The unpacked program finds the plan window's library in its place, beside its bin folder, when
# the plan first opens (where openbox and xdotool are there to ask for it).
if command -v openbox >/dev/null && command -v xdotool >/dev/null; then
    bash "$(dirname "$0")/../tests/xvfb.sh" 1024x768 \
        bash "$(dirname "$0")/../tests/x11-plan-library.sh" "$program" ||
        fail "the unpacked program did not open its plan from its library"
else
    echo "the plan's library in the unpacked program is not checked: no openbox or xdotool"
fi
