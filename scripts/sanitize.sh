#!/usr/bin/env bash
# The unit tests under the address and undefined-behaviour sanitizers, and the threaded (HTTP) code
# under the thread sanitizer. Each has a build folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
export TAVREL_AUDIO=off
jobs=$(nproc 2>/dev/null || echo 2)
# Light optimisation and line tables only: fast enough to run, quick to build, stack traces readable.
flags=(-DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1 -fno-omit-frame-pointer" -DTAVREL_BENCH=OFF)

echo "== address + undefined-behaviour sanitizers: unit tests"
cmake -S . -B build-asan -G Ninja "${flags[@]}" -DTAVREL_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 300 -LE e2e

echo "== thread sanitizer: HTTP client and report upload"
cmake -S . -B build-tsan -G Ninja "${flags[@]}" -DTAVREL_TSAN=ON
cmake --build build-tsan -j "$jobs" --target tavrel_net_tests tavrel_session_tests
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 300 -L "^(net|session)$"
