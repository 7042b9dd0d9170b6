#!/usr/bin/env bash
# Installs what is missing of the program's and the tests' packages, builds, and runs every
# test: the unit and widget tests offscreen and the end-to-end tests of the real program in a
# virtual X server; then a bounded fuzzing run of the design reader and of page building, and
# the tests again built with the address, leak and undefined-behaviour sanitizers.
# QUIZ_QUICK=1 stops after the first part.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${QUIZ_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
if [ "${QUIZ_QUICK:-0}" = 1 ]; then
    exit 0
fi
BUILD_DIR="$PWD/${QUIZ_BUILD_DIR:-build}" scripts/fuzz-design-reader.sh "${QUIZ_FUZZ_SECONDS:-60}"
scripts/sanitize.sh
