#!/usr/bin/env bash
# What the command line writes arrives whole, or the program says why and exits 1: --weeks onto a
# new name, an existing file, a symbolic link, a named pipe with a reader, /dev/stdout, a pipe of
# the shell's (>(…)), and character devices made with mknod in a folder of the test's own; the
# answers, --json, --help, --version and --weeks - onto a full device; --weeks onto a full disk (a
# small tmpfs the test mounts), where the old file stays as it was and nothing new is left.
# Devices and the tmpfs need root; without it those cases say so and are left out.
# Usage: output-targets.sh PROGRAM
set -uo pipefail
program=$1
tmp=$(mktemp -d)
disk=
cleanup() {
    [[ -n $disk ]] && umount "$disk"
    rm -rf "$tmp"
}
trap cleanup EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# The program without a display, on the worked example, with the given extra arguments.
vorek() {
    env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 timeout 60 "$program" --treasuries 1 \
        --income 10 --balance 300 --goal 600 "$@"
}

vorek --weeks - >"$tmp/expected.csv" || fail "--weeks - exits $?"
vorek >"$tmp/answers.txt" || fail "the answers exit $?"
[[ $(head -c 9 "$tmp/expected.csv") == 'День,' ]] ||
    fail "--weeks - wrote no plan, or a byte-order mark before it"
expected=$(cat "$tmp/expected.csv")
# A file begins with the byte-order mark, which tells a spreadsheet that it is UTF-8; a pipe, a
# device and standard output get the text alone.
{ printf '\xEF\xBB\xBF'; cat "$tmp/expected.csv"; } >"$tmp/expected-file.csv"

# --weeks TARGET exits 0 and TARGET (or what reads it) holds the plan: as a file holds it, or
# (stream) as a pipe gets it.
written() {
    local what=$1 got=$2 as=${3:-file}
    local want=$tmp/expected-file.csv
    [[ $as == stream ]] && want=$tmp/expected.csv
    cmp -s "$want" "$got" || fail "$what: the plan did not arrive whole, as a $as gets it"
}

vorek --weeks "$tmp/new.csv" >/dev/null || fail "a new name: exit $?"
written "a new name" "$tmp/new.csv"

echo old >"$tmp/old.csv"
vorek --weeks "$tmp/old.csv" >/dev/null || fail "an existing file: exit $?"
written "an existing file" "$tmp/old.csv"

echo old >"$tmp/target.csv"
ln -s target.csv "$tmp/link.csv"
vorek --weeks "$tmp/link.csv" >/dev/null || fail "a symbolic link: exit $?"
[[ -L $tmp/link.csv ]] || fail "the symbolic link was replaced"
written "a symbolic link" "$tmp/target.csv"

mkfifo "$tmp/fifo"
timeout 30 cat "$tmp/fifo" >"$tmp/from-fifo" &
reader=$!
vorek --weeks "$tmp/fifo" >/dev/null || fail "a named pipe: exit $?"
wait "$reader"
[[ -p $tmp/fifo ]] || fail "the named pipe was replaced"
written "a named pipe" "$tmp/from-fifo" stream

# /dev/stdout onto a file: the shell's file fills, in place, after the plan the answers.
echo "the shell's" >"$tmp/stdout.csv"
inode=$(stat -c %i "$tmp/stdout.csv")
vorek --weeks /dev/stdout >"$tmp/stdout.csv" || fail "/dev/stdout onto a file: exit $?"
[[ $(stat -c %i "$tmp/stdout.csv") == "$inode" ]] || fail "/dev/stdout: the shell's file replaced"
[[ $(cat "$tmp/stdout.csv") == "$expected"$'\n'"$(cat "$tmp/answers.txt")" ]] ||
    fail "/dev/stdout onto a file holds «$(head -c 200 "$tmp/stdout.csv")»"
vorek --weeks /dev/stdout | cat >"$tmp/stdout-pipe.txt" || fail "/dev/stdout into a pipe: exit $?"
[[ $(cat "$tmp/stdout-pipe.txt") == "$expected"$'\n'"$(cat "$tmp/answers.txt")" ]] ||
    fail "/dev/stdout into a pipe gives «$(head -c 200 "$tmp/stdout-pipe.txt")»"
vorek --weeks >(cat >"$tmp/substituted.csv") >/dev/null || fail ">(…): exit $?"
sleep 0.2 # the substituted cat may still be writing
written ">(…)" "$tmp/substituted.csv" stream

# A full device: exit 1 and the reason, whatever was to be written.
for arguments in "" "--json" "--weeks -" "--help" "--version"; do
    # shellcheck disable=SC2086 # the arguments split as typed
    vorek $arguments >/dev/full 2>"$tmp/err"
    status=$?
    [[ $status -eq 1 ]] || fail "«$arguments» onto /dev/full exits $status"
    grep -q 'Нет места на диске' "$tmp/err" || fail "«$arguments» onto /dev/full: $(cat "$tmp/err")"
done

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: character devices and a full disk need root"
    ((failed == 0)) && echo "what the command line writes arrives whole"
    exit $failed
fi

# Nodes made here, never under /dev: the null and the full device.
mknod "$tmp/null" c 1 3
mknod "$tmp/full" c 1 7
vorek --weeks "$tmp/null" >/dev/null 2>"$tmp/err" || fail "a null device: exit $?: $(cat "$tmp/err")"
[[ -c $tmp/null ]] || fail "the null device was replaced"
vorek --weeks "$tmp/full" >/dev/null 2>"$tmp/err"
status=$?
[[ $status -eq 1 ]] || fail "a full device exits $status"
grep -q 'Нет места на диске' "$tmp/err" || fail "a full device: $(cat "$tmp/err")"
[[ -c $tmp/full ]] || fail "the full device was replaced"

# A full disk: the old file as it was, nothing new beside it.
disk=$tmp/disk
mkdir "$disk"
mount -t tmpfs -o size=64k tmpfs "$disk" || { disk=; fail "cannot mount a tmpfs"; }
if [[ -n $disk ]]; then
    printf 'day;balance\n1;300\n' >"$disk/keep.csv"
    cp "$disk/keep.csv" "$tmp/keep.csv"
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
    # A plan that fits in a buffer, and one of 285,715 weeks that does not.
    for plan in "--goal 600" "--treasuries 0 --income 1 --goal 2000000"; do
        # shellcheck disable=SC2086 # the options split as typed
        vorek $plan --weeks "$disk/keep.csv" >/dev/null 2>"$tmp/err"
        status=$?
        [[ $status -eq 1 ]] || fail "a full disk, «$plan»: exit $status"
        grep -q 'Нет места на диске' "$tmp/err" || fail "a full disk, «$plan»: $(cat "$tmp/err")"
        cmp -s "$disk/keep.csv" "$tmp/keep.csv" || fail "a full disk, «$plan»: keep.csv changed"
        [[ $(ls -A "$disk" | tr '\n' ' ') == "filler keep.csv " ]] ||
            fail "a full disk, «$plan», left: $(ls -A "$disk")"
    done
fi

((failed == 0)) && echo "what the command line writes arrives whole"
exit $failed
