#!/usr/bin/env bash
# Fetches Debian's source packages of the given names into the current folder, unpacked, through a
# temporary apt configuration whose deb-src entries are derived from the machine's own Debian
# sources. The system's lists are read, never changed.
# Usage: fetch-sources.sh PACKAGE...
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 PACKAGE..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial"

# deb822 files: every stanza of Types "deb" signed by Debian's archive key becomes a deb-src one.
for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$f" ]] || continue
    awk -v RS= -v ORS='\n\n' '/Types:[^\n]*deb/ && /debian-archive-keyring/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
done >"$work/sources.list.d/src.sources"
# One-line files: "deb [opts] uri suite components" lines whose suite is Debian's become deb-src.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e "$f" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' "$f"
done >"$work/sources.list.d/src.list"
if [[ ! -s "$work/sources.list.d/src.sources" && ! -s "$work/sources.list.d/src.list" ]]; then
    echo "$0: no Debian entry in the machine's apt sources" >&2
    exit 1
fi

apt=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/sources.list.d"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
    -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Get::Only-Source=true")
apt-get "${apt[@]}" -qq update
# apt-get source unpacks with dpkg-source, from dpkg-dev.
apt-get "${apt[@]}" -qq source "$@"
