#!/usr/bin/env bash
# Configures and builds everything (programs, tests, benchmarks) in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 2 ] && jobs=$((jobs - 1))
# Optimised, with line tables (-g1) for profilers and stack traces: full debug information would
# make a clean build take two thirds longer.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
cmake --build build -j "$jobs"
