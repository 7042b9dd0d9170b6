#!/usr/bin/env bash
# Configures and builds the quiz in build/ (or $QUIZ_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUIZ_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QUIZ_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build"
