#!/usr/bin/env bash
# Opens the plan with Ctrl+G under a window manager (openbox) on the X server in DISPLAY, and reads
# both windows' frames as the window manager drew them (xwininfo and _NET_FRAME_EXTENTS): the plan
# lies beside the main window on the side with more room, inside the screen; opened again after
# the main window moved, it goes beside it there; moved by the user, it stays where it was put.
# Leaves a picture of the screen with the plan beside the main window in SCREENSHOT_DIR.
# Usage: plan-beside.sh PROGRAM SCREENSHOT_DIR
# Exit status 77 (skipped) when openbox or xdotool is missing.
set -uo pipefail
program=$1 shots=$2
main_name='^Шпаргалка для шахтёров от Quenvik$'
plan_name='^План накоплений'
gap=8
source "$(dirname "$0")/openbox.sh"

gone() {
    for _ in $(seq 100); do
        [[ -z $(xdotool search --onlyvisible --name "$1" 2>/dev/null) ]] && return 0
        sleep 0.1
    done
    return 1
}

open_plan() {
    xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+g || fail "cannot press Ctrl+G"
    plan=$(find_window "$plan_name") || fail "Ctrl+G opened no plan"
    read -r px py pw ph < <(settled "$plan") || fail "the plan has no frame"
    read -r mx my mw mh < <(settled "$main") || fail "the main window has no frame"
    echo "main window's frame ${mw}x${mh} at $mx,$my; the plan's ${pw}x${ph} at $px,$py"
    ((px >= 0 && py >= 0 && px + pw <= sw && py + ph <= sh)) ||
        fail "the plan's frame leaves the ${sw}x${sh} screen"
    ((px >= mx + mw || px + pw <= mx || py >= my + mh || py + ph <= my)) ||
        fail "the plan covers the main window"
}
close_plan() {
    xdotool windowactivate --sync "$plan" key --clearmodifiers Escape || fail "cannot press Esc"
    gone "$plan_name" || fail "Esc left the plan open"
}
move_main() {
    xdotool windowmove --sync "$main" "$1" "$2" || fail "cannot move the main window"
}

start_openbox || fail "openbox did not start"
read -r sw sh < <(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}')

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
main=$(find_window "$main_name") || fail "the main window did not appear"
# A calculation with the fields as they start (Enter on the focused button), for a plan to show.
sleep 0.5
xdotool windowactivate --sync "$main" key --clearmodifiers Return || fail "cannot press Enter"

# At its designed place the main window has more room on its right: the plan goes there, as wide
# as the screen lets it.
open_plan
((px == mx + mw + gap)) || fail "the plan is not ${gap} pixels right of the main window"
((px + pw == sw)) || fail "the plan does not reach the screen's right edge"
mkdir -p "$shots"
import -window root "$shots/plan-beside-${sw}.png" || fail "cannot take the screenshot"
close_plan

# Moved to the lower right, the main window has more room on its left.
move_main $((sw - mw)) $((sh - mh))
open_plan
((mx > sw / 2)) || fail "the main window did not move"
((px + pw + gap == mx)) || fail "the plan is not ${gap} pixels left of the main window"
import -window root "$shots/plan-beside-${sw}-moved.png" || fail "cannot take the screenshot"

# Moved by the user, the plan stays where it was put, wherever the main window goes.
xdotool windowmove --sync "$plan" 40 30 || fail "cannot move the plan"
read -r ux uy uw uh < <(settled "$plan")
close_plan
move_main 192 107
xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+g || fail "cannot press Ctrl+G"
plan=$(find_window "$plan_name") || fail "Ctrl+G opened no plan"
[[ $(settled "$plan") == "$ux $uy $uw $uh" ]] || fail "the plan left the place the user gave it"
echo "the plan opens beside the main window where it is, and stays where the user puts it"
