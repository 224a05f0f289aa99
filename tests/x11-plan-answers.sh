#!/usr/bin/env bash
# What a screen reader hears of the plan's answers (run inside desktop-session.sh, on the X server
# in DISPLAY): the program starts with the accessibility bridge always on, the worked example is
# calculated in the main window, the plan opens with Ctrl+G, a price and a date are typed into it
# as a reader's user does (the reader moves the focus, xdotool types), and each answer is read
# through the registry: every answer's whole text must be in what the reader speaks (name,
# description or text), not only its title.
# Usage: x11-plan-answers.sh PROGRAM READER
# Exit status 77 when xdotool or the reader's Python binding is not installed.
set -uo pipefail
program=$1 reader=$2
source "$(dirname "$0")/reader-session.sh"

# Moves the focus to a field of a window as a reader does, then types over what it held.
fill() {
    read_window "$1" focus text "$2" || fail "no field «$2» in «$1»"
    sleep 0.2
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 "$3"
}
# Succeeds when what the reader speaks of the answer holds the text.
hears() {
    local spoken
    spoken=$(read_window "$plan" read '*' "$1") || return 1
    grep -qF -- "$2" <<<"$spoken"
}
expect_heard() {
    eventually hears "$1" "$2" ||
        fail "«$1» does not give «$2»; a reader hears: $(read_window "$plan" read '*' "$1" | tr '\n' '|')"
    echo "«$1»: «$2»"
}

start_program

# The worked example: one treasury, 10 a day, 1/1/1, 300 at hand, a goal of 600.
xdotool windowactivate --sync "$main_window"
fill "$main" 'Кол-во сокровищниц:' 1
fill "$main" 'Дневной доход, $:' 10
fill "$main" 'Текущая сумма на счёте, $:' 300
fill "$main" 'Скока надо бабок, $:' 600
xdotool key Return
xdotool key --clearmodifiers ctrl+g
eventually window_of "$plan" || fail "Ctrl+G did not open the plan"
eventually read_window "$plan" walk || fail "the plan is not in the accessibility registry"
expect_heard 'Данные плана' 'цель: 1/4/1 (день 22)'

xdotool windowactivate --sync "$(window_of "$plan")"
fill "$plan" 'Цена одной сокровищницы, $' 50
expect_heard 'Лучшая покупка' 'Лучше всего: купить 2 сокровищницы'
expect_heard 'Цены окупаемости' 'Окупится, если стоит не больше 124 $'

# «К дате» is a tab of its own: the reader's user opens it, then types the date.
at=$(read_window "$plan" centre 'page tab' 'К дате') || fail "no tab «К дате»"
xdotool mousemove ${at} click 1
fill "$plan" 'К дате: месяц' 2
fill "$plan" 'К дате: неделя' 1
fill "$plan" 'К дате: день' 1
expect_heard 'Ответ к дате' 'Чтобы успеть к 2/1/1'

kill "$pid"
wait "$pid" 2>/dev/null
echo "a screen reader hears every answer of the plan whole"
