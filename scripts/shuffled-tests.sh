#!/usr/bin/env bash
# Runs every test program of an existing build directly, cases shuffled and repeated, so a test that
# leans on another's leftovers fails here (CTest runs each case in a process of its own and hides it).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export TAVREL_AUDIO=off
status=0
for program in "$build"/tests/tavrel_*_tests; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program") (shuffled, 3 rounds)"
    if ! "$program" --gtest_shuffle --gtest_repeat=3 --gtest_brief=1; then
        status=1
    fi
done
exit $status
