#!/usr/bin/env bash
# Configures and builds the quiz with its tests in build/ (or $QUIZ_BUILD_DIR). Options are
# passed to the configuration after the defaults: -DQUIZ_BUILD_TESTS=OFF builds the program
# and the tools that make it, and needs none of the test tools.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUIZ_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QUIZ_BUILD_TYPE:-RelWithDebInfo}" \
    -DQUIZ_BUILD_TESTS=ON "$@" >/dev/null
cmake --build "$build"
