#!/usr/bin/env bash
# Builds the Debian package of the build in $1 with CPack and runs lintian on it, every tag shown
# (pedantic and experimental ones too): an error or a warning fails, the rest is left for people to
# read.
# Usage: test-lintian.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$(cd "$1" && pwd) APP_ID=$2 VERSION=$3
source "$(dirname "$0")/checks.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
deb=$(build_package "$build" "$tmp/out")

# lintian's exit status says only whether it ran: the verdict is read from its tags.
out=$(lintian --display-info --pedantic --display-experimental --fail-on none "$deb" 2>&1) ||
    fail "lintian did not run: $out"
echo "$out"
tags=$(grep -E '^[EW]: ' <<<"$out") && fail "lintian reports errors or warnings:"$'\n'"$tags"
echo "lintian: no error, no warning"
