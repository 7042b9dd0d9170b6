#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the unit and widget tests offscreen,
# then the end-to-end test of the real program in a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${QUIZ_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
