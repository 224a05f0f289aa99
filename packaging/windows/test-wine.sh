#!/usr/bin/env bash
# The Windows build under Wine, against the Linux build, on an X server of its own with a window
# manager, as a player meets it:
#   1. the command line (vorek-cli.exe, and vorek.exe into a pipe): its answers, JSON, weeks files,
#      help and refusals, byte for byte those of the Linux program, over a table of inputs;
#   2. the window (vorek.exe from the zip's folder): its Russian title, the worked example typed
#      as a user types it and its answers read back as a user copies them, the plan on Ctrl+G, and
#      a CSV saved through the file dialog under a Cyrillic name with spaces, equal to the Linux
#      build's; pictures of both windows go to SCREENSHOTS;
#   3. the installer: silent, for the current user; the installed program starts and answers; the
#      silent uninstaller takes away its files, its Start menu entry and its registry keys.
# Usage: test-wine.sh STAGE-FOLDER SETUP.EXE LINUX-VOREK SCREENSHOTS
# The Wine prefix is WINEPREFIX, made when missing. Exit status 0 when all holds, 1 otherwise.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage=$(cd "$1" && pwd)
setup=$(realpath "$2")
linux=$(realpath "$3")
shots=$4
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
wine_run=$here/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/vorek/wine}
caption='Шпаргалка для шахтёров от Quenvik'
tmp=$(mktemp -d)
# start_openbox and find_window; its fail and its trap are replaced below.
source "$here/../../tests/openbox.sh"
failures=0
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT

# Both programs in one Russian locale: the Linux one from the C library, Wine's from the same
# variables.
export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
wine() { bash "$wine_run" "$@"; }
# The Windows name of a file here.
windows_path() { echo "Z:${1//\//\\}"; }

for tool in openbox xdotool xclip import; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

echo "== 1. The command line, against the Linux build"
# name|arguments (one string, split at spaces)|whether its --weeks file is compared
cases=(
    "the worked example|--treasuries 1 --income 10 --date 1/1/1 --balance 300 --goal 600|yes"
    "«Предел»|--goal max|yes"
    "income 1 with «Предел»|--income 1 --goal max|no"
    "a week's last day|--treasuries 2 --income 25 --date 3/2/7 --balance 1000 --goal 90000|yes"
    "a goal already reached|--income 40 --date 2/4/3 --balance 5000 --goal 1200|yes"
    "seven treasuries on the x87 border|--treasuries 7 --income 500 --balance 10 --goal 2147483647|yes"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name arguments weeks <<<"$row"
    read -r -a args <<<"$arguments"
    for form in text json; do
        extra=()
        [[ $form == json ]] && extra=(--json)
        env -u DISPLAY "$linux" "${args[@]}" "${extra[@]}" >"$tmp/linux.out" 2>"$tmp/linux.err"
        linux_status=$?
        wine "$stage/vorek-cli.exe" "${args[@]}" "${extra[@]}" >"$tmp/win.out" 2>"$tmp/win.err"
        win_status=$?
        if [[ $linux_status -ne 0 || $win_status -ne 0 ]]; then
            fail "$name ($form): exit $win_status on Windows, $linux_status on Linux"
        elif ! cmp -s "$tmp/linux.out" "$tmp/win.out"; then
            fail "$name ($form): the answers differ"
            diff "$tmp/linux.out" "$tmp/win.out" | head -n 5
        else
            pass "$name ($form): $(wc -c <"$tmp/win.out") bytes, the same"
        fi
    done
    if [[ $weeks == yes ]]; then
        "$linux" "${args[@]}" --weeks "$tmp/linux.csv" >/dev/null 2>&1
        wine "$stage/vorek-cli.exe" "${args[@]}" --weeks "$(windows_path "$tmp/win.csv")" >/dev/null 2>&1
        env -u DISPLAY "$linux" "${args[@]}" --weeks - >"$tmp/linux-stdout.csv" 2>/dev/null
        wine "$stage/vorek-cli.exe" "${args[@]}" --weeks - >"$tmp/win-stdout.csv" 2>/dev/null
        if [[ -s $tmp/linux.csv ]] && cmp -s "$tmp/linux.csv" "$tmp/win.csv" &&
            cmp -s "$tmp/linux-stdout.csv" "$tmp/win-stdout.csv"; then
            pass "$name (--weeks): $(wc -l <"$tmp/win.csv") lines, the same in a file and on standard output"
        else
            fail "$name (--weeks): the weeks differ"
        fi
        rm -f "$tmp"/*.csv
    fi
done
# The program for the desktop answers into a pipe as its console twin does.
wine "$stage/vorek.exe" --treasuries 1 --income 10 --balance 300 --goal 600 --json >"$tmp/gui.out"
env -u DISPLAY "$linux" --treasuries 1 --income 10 --balance 300 --goal 600 --json >"$tmp/linux.out"
cmp -s "$tmp/gui.out" "$tmp/linux.out" && pass "vorek.exe --json into a pipe: the same" ||
    fail "vorek.exe --json into a pipe differs"
# Help, version and refusals: the same words, the same status.
for arguments in "--help" "--version" "--income 1a" "--date 1/x/1" "--frobnicate" "--goal 5 stray"; do
    read -r -a args <<<"$arguments"
    env -u DISPLAY "$linux" "${args[@]}" >"$tmp/linux.out" 2>"$tmp/linux.err"
    linux_status=$?
    wine "$stage/vorek-cli.exe" "${args[@]}" >"$tmp/win.out" 2>"$tmp/win.err"
    win_status=$?
    if [[ $linux_status -eq $win_status ]] && cmp -s "$tmp/linux.out" "$tmp/win.out" &&
        cmp -s "$tmp/linux.err" "$tmp/win.err"; then
        pass "$arguments: exit $win_status, the same words"
    else
        fail "$arguments: exit $win_status (Linux $linux_status), $(head -c 200 "$tmp/win.err")"
    fi
done
# A failed write is told, in Russian, with status 1.
wine "$stage/vorek-cli.exe" --goal 600 >/dev/full 2>"$tmp/win.err"
[[ $? -eq 1 ]] && grep -q 'Нет места на диске' "$tmp/win.err" &&
    pass "a full standard output: status 1, «$(cat "$tmp/win.err")»" ||
    fail "a full standard output: $(cat "$tmp/win.err")"
# A read-only file is refused before anything is written, and stays as it was.
printf 'old\n' >"$tmp/read-only.csv"
chmod a-w "$tmp/read-only.csv"
wine "$stage/vorek-cli.exe" --goal 600 --weeks "$(windows_path "$tmp/read-only.csv")" 2>"$tmp/win.err"
[[ $? -eq 1 && $(cat "$tmp/read-only.csv") == old ]] && grep -q 'Нет прав на запись' "$tmp/win.err" &&
    pass "a read-only file: status 1, kept, «$(cat "$tmp/win.err")»" ||
    fail "a read-only file: $(cat "$tmp/win.err")"
# A device is written where it is, never replaced.
wine "$stage/vorek-cli.exe" --goal 600 --weeks NUL 2>"$tmp/win.err"
[[ $? -eq 0 && ! -s $tmp/win.err ]] && pass "--weeks NUL: written to the device" ||
    fail "--weeks NUL: $(cat "$tmp/win.err")"
wine "$stage/vorek-cli.exe" --goal 600 --weeks 'Q:\нет такой папки\план.csv' 2>"$tmp/win.err"
[[ $? -eq 1 ]] && grep -q 'Папка не найдена' "$tmp/win.err" &&
    pass "a missing folder: status 1, «$(cat "$tmp/win.err")»" ||
    fail "a missing folder: $(cat "$tmp/win.err")"

echo "== 2. The window"
start_openbox >/dev/null 2>&1 || fail "openbox did not start"
pids+=("$wm")
# Starts PROGRAM under Wine from its folder and waits for its main window; sets program and window.
start_program() {
    (cd "$(dirname "$1")" && exec bash "$wine_run" "./$(basename "$1")" >"$tmp/program.log" 2>&1) &
    program=$!
    pids+=("$program")
    # Wine's first start in a new prefix takes its time.
    for _ in 1 2 3 4; do
        window=$(find_window "^$caption\$") && break
    done
}
# Closes the program as a user does (Alt+F4 to the window manager), and waits until it has ended,
# so that its files are free again.
stop_program() {
    [[ -n ${window:-} ]] && xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$program" 2>/dev/null; then
        fail "the program did not end when its window was closed"
        kill "$program" 2>/dev/null
    fi
    wait "$program" 2>/dev/null
    window=
}
# Types TEXT into the field whose top left corner is at X Y in the window, over what it holds.
type_into() {
    xdotool mousemove --window "$window" $(($1 + 5)) $(($2 + 5)) click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$3"
}
# The text of the answer at X Y as a user copies it: a click, select all, copy.
copied() {
    printf '' | xclip -selection clipboard
    xdotool mousemove --window "$window" $(($1 + 3)) $(($2 + 8)) click 1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    for _ in $(seq 20); do
        sleep 0.1
        text=$(xclip -o -selection clipboard 2>/dev/null) && [[ -n $text ]] && break
    done
    echo "$text"
}

start_program "$stage/vorek.exe"
if [[ -z $window ]]; then
    fail "vorek.exe showed no window captioned «$caption»: $(head -c 500 "$tmp/program.log")"
else
    pass "vorek.exe maps its window «$(xdotool getwindowname "$window")»"
    # The form's own places (ui/UVorek.ui).
    type_into 143 6 1
    type_into 143 38 10
    type_into 143 70 1
    type_into 180 70 1
    type_into 210 70 1
    type_into 178 102 300
    type_into 143 134 600
    xdotool mousemove --window "$window" 60 180 click 1
    sleep 1
    answers="$(copied 209 160) $(copied 209 181)/$(copied 259 181)/$(copied 278 181) $(copied 2 232)"
    [[ $answers == "22 1/4/1 Надо: 365    Не хватает: 65" ]] &&
        pass "the worked example, typed: $answers" || fail "the worked example, typed, shows «$answers»"
    import -window root "$shots/wine-main.png"

    xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+g
    plan=$(find_window '^План накоплений')
    if [[ -z $plan ]]; then
        fail "Ctrl+G opened no plan: $(head -c 500 "$tmp/program.log")"
    else
        pass "Ctrl+G opens «$(xdotool getwindowname "$plan")»"
        sleep 2
        import -window root "$shots/wine-plan.png"
        # Saved through the file dialog, under a name a Russian player gives.
        mkdir -p "$tmp/мои планы"
        saved="$tmp/мои планы/план на месяц.csv"
        xdotool windowactivate --sync "$plan" key --clearmodifiers ctrl+s
        dialog=$(find_window '^Сохранить план в CSV')
        if [[ -z $dialog ]]; then
            fail "Ctrl+S in the plan opened no save dialog"
        else
            sleep 1
            # Cyrillic goes in through the clipboard: xdotool types it with keys Wine reads
            # otherwise.
            printf '%s' "$(windows_path "$saved")" | xclip -selection clipboard
            xdotool key --clearmodifiers Home shift+End ctrl+v
            sleep 0.5
            xdotool key Return
            for _ in $(seq 50); do [[ -s $saved ]] && break; sleep 0.1; done
            "$linux" --treasuries 1 --income 10 --date 1/1/1 --balance 300 --goal 600 --separator ';' \
                --weeks "$tmp/linux.csv" >/dev/null 2>&1
            if [[ -s $saved ]] && cmp -s "$saved" "$tmp/linux.csv"; then
                pass "the CSV saved through the dialog as «${saved##*/}» equals the Linux build's"
            else
                fail "the CSV saved through the dialog: $(ls -la "$tmp/мои планы" 2>&1 | tail -n +2)"
            fi
        fi
    fi
    stop_program
fi

echo "== 3. The installer"
# Where Windows keeps the user's programs and Start menu, as Wine names them here.
unix_path() { wine winepath.exe -u "$1" 2>/dev/null | tr -d '\r'; }
folder() { wine cmd.exe /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
installed=$(unix_path "$(folder LOCALAPPDATA)\Programs\Vorek")
menu_entry=$(unix_path "$(folder APPDATA)\Microsoft\Windows\Start Menu\Programs")/Шпаргалка\ для\ шахтёров.lnk
wine "$setup" /S
if [[ -x $installed/vorek.exe && -e $installed/uninstall.exe && -e $menu_entry ]]; then
    pass "the silent installer puts the program and its Start menu entry in place"
else
    fail "the silent installer: $(ls "$installed" 2>&1 | head -n 3)"
fi
version=$(wine "$installed/vorek-cli.exe" --version)
[[ $version == "$(env -u DISPLAY "$linux" --version)" ]] && pass "the installed program: $version" ||
    fail "the installed program says «$version»"
start_program "$installed/vorek.exe"
[[ -n $window ]] && pass "the installed program shows its window" ||
    fail "the installed program showed no window"
stop_program
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.vorek.Vorek' \
    /v QuietUninstallString >/dev/null 2>&1 && pass "the uninstaller is registered for the user" ||
    fail "no uninstaller among the user's programs"
# The uninstaller runs from a copy of itself, and the first one ends at once.
wine "$installed/uninstall.exe" /S
for _ in $(seq 100); do [[ -e $installed ]] || break; sleep 0.2; done
left=()
[[ -e $installed ]] && left+=("$(find "$installed" | head -n 5)")
[[ -e $menu_entry ]] && left+=("the Start menu entry")
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.vorek.Vorek' \
    >/dev/null 2>&1 && left+=("the uninstall key")
wine reg query 'HKCU\Software\org.vorek.Vorek' >/dev/null 2>&1 && left+=("the program's key")
[[ ${#left[@]} -eq 0 ]] && pass "the silent uninstaller leaves nothing behind" ||
    fail "the uninstaller left: ${left[*]}"

if [[ $failures -ne 0 ]]; then
    echo "$failures failures"
    exit 1
fi
echo "all holds"
