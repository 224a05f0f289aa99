#!/usr/bin/env bash
# Runs a Windows program under Debian's wine64, in a Wine prefix of the build's own
# (WINEPREFIX, default ~/.cache/vorek/wine), with the Qt DLLs of VOREK_WIN_PREFIX and MinGW's
# runtime on its path. Wine's own chatter on standard error is quietened; the program's output
# and exit status pass through. The Wine server stays up for a minute after the last program, so
# that a run of many short programs (the tests) starts it once.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
wine=$(command -v wine64 || true)
[[ -n "$wine" ]] || wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || true)
[[ -n "$wineserver" ]] || wineserver=/usr/lib/wine/wineserver
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/vorek/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET and no web engine: Wine would offer to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
prefix=${VOREK_WIN_PREFIX:-/var/cache/vorek/qt-6.4.2-win64}
if [[ ! -e "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1 || true
    "$wineserver" -w
fi
# The first program of a Wine session starts the session's services, which live as long as the
# server and would hold the program's standard output open: they are started here, apart.
server=server-$(stat -c '%d %i' "$WINEPREFIX" | xargs printf '%x-%x')
if ! compgen -G "/tmp/.wine-$(id -u)/$server/socket" >/dev/null &&
    ! compgen -G "/tmp/wine-*/$server/socket" >/dev/null; then
    "$wineserver" -p60 </dev/null >/dev/null 2>&1 || true
    "$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
fi
# The DLLs: Qt's, and MinGW's runtime.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPATH="Z:$prefix/bin;Z:$gcc_dir;Z:/usr/x86_64-w64-mingw32/lib"
exec "$wine" "$@"
