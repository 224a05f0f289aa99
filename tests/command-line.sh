#!/usr/bin/env bash
# The program's command line, with the X server of DISPLAY and without any display: --help and
# --version print and exit 0 either way, an unknown option is refused with exit status 2, the
# answers come without a display, and with no display at all the window's start says so in at
# most two lines and exits 1.
# Usage: command-line.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# Runs the program with the given arguments; "nodisplay" first takes every display away.
run() {
    local how=$1
    shift
    if [[ $how == nodisplay ]]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"
    else
        QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>"$err"
    fi
}

[[ -n ${DISPLAY:-} ]] || fail "run this under an X server (xvfb-run)"
for how in display nodisplay; do
    run "$how" --help
    status=$?
    [[ $status -eq 0 ]] || fail "--help ($how) exits $status"
    grep -q -- '--version' "$out" || fail "--help ($how) does not list --version"
    grep -q 'Использование: vorek' "$out" || fail "--help ($how) does not name the program"

    for option in --version -v; do
        run "$how" "$option"
        status=$?
        [[ $status -eq 0 ]] || fail "$option ($how) exits $status"
        [[ $(cat "$out") == "Vorek $version" ]] || fail "$option ($how) prints «$(cat "$out")»"
    done

    for option in --frobnicate -q --no-such-thing=1 --help-all; do
        run "$how" "$option"
        status=$?
        [[ $status -eq 2 ]] || fail "$option ($how) exits $status, not 2"
        grep -q -- "«${option%%=*}»" "$err" || fail "$option ($how): the message does not name it"
    done
done

# The answers need no display and start no window.
run nodisplay --treasuries 1 --income 10 --date 1/1/1 --balance 300 --goal 600
status=$?
[[ $status -eq 0 ]] || fail "the answers without a display exit $status"
[[ $(cat "$out") == $'День: 22\nДата, m/w/d: 1/4/1\nНадо: 365    Не хватает: 65' ]] ||
    fail "the seed's example prints «$(cat "$out")»"
run nodisplay --goal max --json
[[ $? -eq 0 ]] && grep -q '"need": 3147' "$out" || fail "--json without a display"
run nodisplay --income 1a
status=$?
[[ $status -eq 2 ]] && grep -q -- '--income «1a»' "$err" || fail "a bad --income exits $status: $(cat "$err")"

# The events of a plan, and their refusals, without a display too; the short options are the long
# ones.
run nodisplay -t 0 -i 10 -d 2/1/2 -b 0 -g 1000 --event 2/3/1:снятие:200
status=$?
[[ $status -eq 0 && $(head -n 1 "$out") == '2/3/1: на счёте 120 $, снять 200 $ нельзя' ]] ||
    fail "an event that cannot happen exits $status and prints «$(cat "$out")»"
run nodisplay --event 2/1/1:подарок:5
status=$?
[[ $status -eq 2 ]] && grep -q -- '--event «2/1/1:подарок:5»' "$err" ||
    fail "a bad --event exits $status: $(cat "$err")"

# The largest plan streams: its first lines come at once, whatever follows.
start=$(date +%s%N)
first=$(env -u DISPLAY LC_ALL=C.UTF-8 "$program" --income 1 --goal max --weeks - | head -n 3)
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "the first lines of the 306,783,379-week plan after $elapsed ms"
[[ $(wc -l <<<"$first") -eq 3 && $first == *$'\n1,1,1,1,0,,6,'* ]] ||
    fail "--weeks - of the largest plan begins «$first»"

# Under a Russian and an English locale alike, the help is Russian throughout, the parser's own
# lines too, and so is every refusal of the parser: a value missing after an option, a value after
# one that takes none.
for locale in ru_RU.UTF-8 en_US.UTF-8; do
    LANG=$locale LC_ALL= LANGUAGE= env -u DISPLAY "$program" --help >"$out" 2>"$err"
    grep -q 'Использование: vorek' "$out" && grep -q 'Параметры:' "$out" &&
        ! grep -Eq '[A-Z][a-z]+ [a-z]+' "$out" || fail "--help under $locale: $(cat "$out")"
    for option in --goal --json=1 -platform; do
        LANG=$locale LC_ALL= LANGUAGE= env -u DISPLAY "$program" "$option" >"$out" 2>"$err"
        status=$?
        [[ $status -eq 2 ]] && grep -q -- "«${option%%=*}»" "$err" &&
            ! grep -Eq '[A-Z][a-z]+ [a-z]+' "$err" ||
            fail "$option under $locale exits $status: $(cat "$err")"
    done
done

run nodisplay
status=$?
lines=$(wc -l <"$err")
echo "without a display: exit $status, $lines line(s): $(cat "$err")"
[[ $status -eq 1 ]] || fail "without a display the program exits $status, not 1"
((lines >= 1 && lines <= 2)) || fail "without a display the message has $lines lines"
grep -q 'дисплей' "$err" || fail "without a display the message does not say so"

((failed == 0)) && echo "the command line behaves"
exit $failed
