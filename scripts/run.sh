#!/usr/bin/env bash
# Installs what building and running the program needs when it is missing, builds the
# program alone, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
scripts/build.sh -DQUIZ_BUILD_TESTS=OFF -DQUIZ_BUILD_BENCHMARKS=OFF
exec "${QUIZ_BUILD_DIR:-build}/pages/quiz"
