#!/usr/bin/env bash
# Installs the Debian packages that building and running (argument "run"), testing (argument
# "test") or the Windows build (argument "windows") needs, only those that are missing, through
# sudo when not run as root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=()
while read -r name _; do
    [[ -z "$name" || "$name" == \#* ]] || packages+=("$name")
done < "$here/packages-run.txt"
case "${1:-run}" in
test | windows)
    while read -r name _; do
        [[ -z "$name" || "$name" == \#* ]] || packages+=("$name")
    done < "$here/packages-$1.txt"
    ;;
esac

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
