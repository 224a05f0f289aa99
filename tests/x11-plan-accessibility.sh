#!/usr/bin/env bash
# The plan on a desktop with a screen reader on (run inside desktop-session.sh, on the X server in
# DISPLAY): the program starts with the accessibility bridge always on, the plan opens empty with
# Ctrl+G, then follows plans from a few weeks to the largest and back, each with rows selected in
# its weekly table, while a reader walks its windows through the registry. The program must live
# through it all. Mouse clicks and keys come from xdotool, at the places the registry gives.
# Usage: x11-plan-accessibility.sh PROGRAM READER
# Exit status 77 when xdotool or the reader's Python binding is not installed.
set -uo pipefail
program=$1 reader=$2
source "$(dirname "$0")/reader-session.sh"

title_of() { xdotool getwindowname "$1"; }
# Clicks the middle of an object of the main window found by its role and accessible name.
click() {
    local at
    at=$(read_window "$main" centre "$1" "$2") || fail "no $1 «$2» in the main window"
    xdotool mousemove ${at} click 1
}
# Types text into a field of the main window over whatever it held.
fill() {
    click text "$1"
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 "$2"
}
plan_title_changed() { [[ $(title_of "$plan_window") != "$1" ]]; }
# Enter in the goal field calculates; the plan follows. Then rows are selected in its table as a
# user does (a click, Shift+Down, Page Down, End), and the reader walks both windows.
calculate() {
    local before
    before=$(title_of "$plan_window")
    click text 'Скока надо бабок, $:'
    xdotool key Return
    eventually plan_title_changed "$before" || { alive "$1"; fail "the plan did not follow ($1)"; }
    alive "$1"
    local table
    table=$(read_window "$plan" centre table 'По неделям') || fail "no table «По неделям» ($1)"
    xdotool mousemove ${table} click 1
    xdotool key shift+Down shift+Down Next End shift+Up
    sleep 0.5
    alive "$1, rows selected"
    local objects
    objects=$(read_window "$plan" walk) || { alive "$1"; fail "the reader could not walk the plan ($1)"; }
    read_window "$main" walk >/dev/null || fail "the reader could not walk the main window ($1)"
    alive "$1, walked"
    echo "$1: «$(title_of "$plan_window")», $objects"
}

start_program

xdotool windowactivate --sync "$main_window"
xdotool key --clearmodifiers ctrl+g
eventually window_of "$plan" || fail "Ctrl+G did not open the plan"
plan_window=$(window_of "$plan")
eventually read_window "$plan" walk || fail "the plan is not in the accessibility registry"
alive "the empty plan"

xdotool windowactivate --sync "$main_window"
# «Предел» with the default income of 500: 613,567 weeks.
click 'push button' 'Предел'
calculate "the default income, «Предел»"
for round in 1 2; do
    fill 'Дневной доход, $:' 1
    fill 'Скока надо бабок, $:' 60
    calculate "round $round: 9 weeks"
    fill 'Скока надо бабок, $:' 10000000
    calculate "round $round: 1,428,572 weeks"
    click 'push button' 'Предел'
    calculate "round $round: 306,783,379 weeks"
    fill 'Дневной доход, $:' 500
    click 'push button' 'Предел'
    calculate "round $round: 613,567 weeks"
    fill 'Скока надо бабок, $:' 20
    calculate "round $round: one week"
done

kill "$pid"
wait "$pid" 2>/dev/null
echo "the plan followed every plan with the accessibility bridge on and a reader walking it"
