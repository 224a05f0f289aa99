#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOREK_BUILD_TESTS=OFF -DVOREK_BUILD_BENCH=OFF
cmake --build build/release --target vorek
exec build/release/app/vorek "$@"
