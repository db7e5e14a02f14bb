#!/usr/bin/env bash
# Builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
export TAVREL_AUDIO=off
jobs=$(nproc 2>/dev/null || echo 2)
./scripts/build.sh
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 180

