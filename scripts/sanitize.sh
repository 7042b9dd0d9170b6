#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers in build-asan (or
# $QUIZ_ASAN_BUILD_DIR) and runs the tests there offscreen. The end-to-end tests are left
# out: they drive the real program in a virtual X server and are run by scripts/test.sh.
# Any sanitizer report ends the test that raised it, so a finding shows up as a failed test.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUIZ_ASAN_BUILD_DIR:-build-asan}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIZ_SANITIZE=ON -DQUIZ_BUILD_TESTS=ON "$@" >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
# Leak detection is on: memory that Qt's platform plugin and fontconfig keep until exit is
# still reachable at that point, so the leak checker does not count it, and a leak of ours
# fails the test that made it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -E '^e2e'
