#!/usr/bin/env bash
# The unit tests under the address and undefined-behaviour sanitizers, and the threaded code (the
# HTTP client, the report upload and its outbox, the frame streamer's two threads) under the thread
# sanitizer. Each has a build folder of its own. Every stage runs even when an
# earlier one fails; the failures are listed at the end and make the exit status non-zero.
set -uo pipefail
cd "$(dirname "$0")/.."
export TAVREL_AUDIO=off
jobs=$(nproc 2>/dev/null || echo 2)
# Light optimisation and line tables only: fast enough to run, quick to build, stack traces readable.
flags=(-DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1 -fno-omit-frame-pointer" -DTAVREL_BENCH=OFF)
failed=()

# stage NAME COMMAND...: runs the command, remembers NAME when it fails.
stage() {
  local name=$1
  shift
  if ! "$@"; then
    echo "!! failed: $name"
    failed+=("$name")
    return 1
  fi
}

# What the address-sanitizer tests run: every test program but the end-to-end one, and the command the
# app tests start; the tools those programs start are built as their dependencies.
asan_targets=(tavrel-vr)
for dir in tests/*/; do
  name=$(basename "$dir")
  [ "$name" = e2e ] || [ "$name" = support ] && continue
  find "$dir" -name '*.cpp' | grep -q . && asan_targets+=("tavrel_${name}_tests")
done

echo "== address + undefined-behaviour sanitizers: unit tests"
if stage "asan configure" cmake -S . -B build-asan -G Ninja "${flags[@]}" -DTAVREL_SANITIZE=ON &&
  stage "asan build" cmake --build build-asan -j "$jobs" --target "${asan_targets[@]}"; then
  # The end-to-end program is not built here, so its not-built placeholder is left out with it.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
    stage "asan tests" ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 300 -LE e2e \
    -E '^tavrel_e2e_tests_NOT_BUILT$'
fi

echo "== thread sanitizer: HTTP client, report upload, frame streaming"
if stage "tsan configure" cmake -S . -B build-tsan -G Ninja "${flags[@]}" -DTAVREL_TSAN=ON &&
  stage "tsan build" cmake --build build-tsan -j "$jobs" --target tavrel_net_tests tavrel_session_tests tavrel_streaming_tests; then
  TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" \
    stage "tsan tests" ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 300 -L "^(net|session|streaming)$"
fi

if ((${#failed[@]})); then
  echo "== sanitizers: ${#failed[@]} stage(s) failed: ${failed[*]}"
  exit 1
fi
echo "== sanitizers: every stage passed"
