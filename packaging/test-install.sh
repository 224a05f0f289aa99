#!/usr/bin/env bash
# Installs the build in $1 into a temporary folder with `cmake --install` and checks the
# installation: file places, desktop-file-validate, appstreamcli validate and their agreement.
# Usage: test-install.sh BUILD_DIR APP_ID VERSION PLAN_LIBRARY CORE_LIBRARY
set -euo pipefail
build=$1 APP_ID=$2 VERSION=$3 PLAN_LIBRARY=$4 CORE_LIBRARY=$5
source "$(dirname "$0")/checks.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
check_tree "$tmp"
echo "installation in $tmp/usr checked"
