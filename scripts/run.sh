#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the quiz.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${QUIZ_BUILD_DIR:-build}/pages/quiz"
