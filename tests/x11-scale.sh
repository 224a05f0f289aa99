#!/usr/bin/env bash
# The guide and the plan opened at a large scale factor (QT_SCALE_FACTOR, from the environment),
# under a window manager (openbox) on the X server in DISPLAY: each window's frame, as the window
# manager drew it, lies wholly on the screen, the window manager's title bar counted. Leaves
# pictures of the screen with each in SCREENSHOT_DIR.
# Usage: x11-scale.sh PROGRAM SCREENSHOT_DIR
# Exit status 77 (skipped) when openbox or xdotool is missing.
set -uo pipefail
program=$1 shots=$2
source "$(dirname "$0")/openbox.sh"

start_openbox || fail "openbox did not start"
read -r sw sh < <(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}')
name="${sw}x${sh}-scale${QT_SCALE_FACTOR:-1}"
mkdir -p "$shots"

# The window whose name matches opens with the keys pressed in the main window; its frame must lie
# on the screen.
opens_on_the_screen() {
    local what=$1 pattern=$2 keys=$3 id x y w h
    xdotool windowactivate --sync "$main" key --clearmodifiers "$keys" || fail "cannot press $keys"
    id=$(find_window "$pattern") || fail "$keys opened no $what"
    read -r x y w h < <(settled "$id") || fail "the $what has no frame"
    echo "the $what's frame: ${w}x${h} at $x,$y on the ${sw}x${sh} screen"
    import -window root "$shots/$what-$name.png" || fail "cannot take the screenshot"
    ((x >= 0 && y >= 0 && x + w <= sw && y + h <= sh)) ||
        fail "the $what's frame leaves the screen"
    xdotool windowactivate --sync "$id" key --clearmodifiers Escape || fail "cannot press Esc"
}

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
main=$(find_window '^Шпаргалка для шахтёров от Quenvik$') || fail "the main window did not appear"
sleep 0.5
opens_on_the_screen guide '^Справка$' F1
opens_on_the_screen plan '^План накоплений' ctrl+g
echo "the guide and the plan open wholly on the screen"
