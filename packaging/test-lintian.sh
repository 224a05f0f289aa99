#!/usr/bin/env bash
# Builds the Debian package of the build in $1 with CPack and runs lintian on it, every tag shown
# (informational, pedantic and experimental ones too): an error, a warning or a hardening tag fails,
# but for hardening-no-fortify-functions (none of the program's C library calls is one that the
# fortified library checks); the rest is left for people to read.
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
tags=$(grep -E '^[EW]: |^[IPX]: [^ ]+ hardening-' <<<"$out" |
    grep -v 'hardening-no-fortify-functions') &&
    fail "lintian reports errors, warnings or hardening tags:"$'\n'"$tags"
echo "lintian: no error, no warning, no hardening tag but hardening-no-fortify-functions"
