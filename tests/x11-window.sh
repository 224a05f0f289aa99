#!/usr/bin/env bash
# Starts the program on the X server in DISPLAY and checks its window as a user or a launcher
# meets it, then closes it.
# Usage: x11-window.sh CHECK PROGRAM PROBE [DESKTOP_ENTRY]
#   enter      Enter on the focused button and in a field does what a click on the button does
#   placement  the window lies on the screen: at 192,107 when it fits there (QT_SCALE_FACTOR
#              unset), else moved to fit with its top-left corner on the screen
#   wmclass    the window's WM_CLASS class is the desktop entry's StartupWMClass
set -uo pipefail
check=$1 program=$2 probe=$3 entry=${4:-}
caption='Шпаргалка для шахтёров от Quenvik'
pid=

fail() {
    echo "FAIL: $*"
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    exit 1
}

start() {
    QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    "$probe" "$caption" 30 window >/dev/null || fail "the window did not appear"
    # Mapped is not painted: keys sent before the first paint may go nowhere, and a check for
    # "nothing shown yet" would pass on an empty window.
    eventually painted || fail "the window did not paint its captions"
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# Pixels of a colour in a control's rectangle: the day panel in aqua, the goal field in teal.
days_shown() { "$probe" "$caption" 5 count 211 162 82 13 00ffff; }
goal_shown() { "$probe" "$caption" 5 count 145 136 77 17 008080; }
keys() {
    "$probe" "$caption" 5 keys "$@" || fail "cannot type $*"
}
# Succeeds as soon as the command does, within 10 s: the program answers a key in its own time.
eventually() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
days_are_shown() { [[ $(days_shown) -gt 0 ]]; }
# The caption «Кол-во сокровищниц:» in lime, anywhere in the window whatever its scale: the
# window has painted its controls.
painted() {
    local w h
    read -r _ _ _ w h < <("$probe" "$caption" 5 window | grep '^geometry') || return 1
    [[ $("$probe" "$caption" 5 count 0 0 "$w" "$h" 00ff00) -gt 0 ]]
}
goal_grew() { [[ $(goal_shown) -gt $1 ]]; }

case $check in
enter)
    # The calculate button holds the focus at start.
    start
    [[ $(days_shown) -eq 0 ]] || fail "a day is shown before any calculation"
    keys Return
    eventually days_are_shown || fail "Enter on «Ну и сколько дней нам копать?» calculated nothing"
    stop

    # Eight Tabs lead to «Предел», keypad Enter presses it; two more Tabs lead into the treasury
    # field, where Enter calculates.
    start
    before=$(goal_shown)
    keys Tab Tab Tab Tab Tab Tab Tab Tab KP_Enter
    eventually goal_grew "$before" || fail "keypad Enter on «Предел» did not fill in the goal"
    [[ $(days_shown) -eq 0 ]] || fail "keypad Enter on «Предел» calculated"
    keys Tab Tab Return
    eventually days_are_shown || fail "Enter in the treasury field calculated nothing"
    stop
    echo "Enter and keypad Enter press the focused button; Enter in a field calculates"
    ;;
placement)
    start
    read -r _ x y w h < <("$probe" "$caption" 5 window | grep '^geometry')
    read -r _ sw sh < <("$probe" "$caption" 5 window | grep '^screen')
    stop
    echo "window ${w}x${h} at $x,$y on a ${sw}x${sh} screen (QT_SCALE_FACTOR=${QT_SCALE_FACTOR:-1})"
    if [[ -z ${QT_SCALE_FACTOR:-} ]]; then
        [[ $x -eq 192 && $y -eq 107 ]] || fail "not at the designed place 192,107"
    else
        ((x >= 0 && y >= 0)) || fail "the top-left corner is off the screen"
        ((x + w <= sw && y + h <= sh)) || fail "the window runs off the screen"
    fi
    ;;
wmclass)
    start
    read -r _ instance class < <("$probe" "$caption" 5 window | grep '^class')
    stop
    wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
    echo "WM_CLASS \"$instance\", \"$class\"; StartupWMClass=$wanted"
    [[ -n $wanted ]] || fail "the desktop entry has no StartupWMClass"
    [[ $class == "$wanted" ]] || fail "the window's class is not the desktop entry's StartupWMClass"
    ;;
*)
    fail "unknown check $check"
    ;;
esac
