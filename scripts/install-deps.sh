#!/usr/bin/env bash
# Installs the Debian packages that building and running (argument "run") or testing (argument
# "test") needs, only those that are missing, through sudo when not run as root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=()
while read -r name _; do
    [[ -z "$name" || "$name" == \#* ]] || packages+=("$name")
done < "$here/packages-run.txt"
if [[ "${1:-run}" == test ]]; then
    while read -r name _; do
        [[ -z "$name" || "$name" == \#* ]] || packages+=("$name")
    done < "$here/packages-test.txt"
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [[ "$status" == installed ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
