#!/usr/bin/env bash
# Builds the program with its benchmarks in build-bench (an optimised build of its own) and
# prints every figure beside its reference: the inside ones from quiz_bench (offscreen), then
# the whole runs under Xvfb (start-up, memory, making the largest shown page to its first
# frame, CPU), with the machine's load at the start and the end.
# Usage: bench/run.sh [build dir]
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build-bench}

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUIZ_BUILD_BENCHMARKS=ON -DQUIZ_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target quiz quiz_bench first_frame_quiz bare_window bare_pulse \
    first_frame_plain

echo
echo "== Inside the program (quiz_bench, offscreen); load average $(cut -d' ' -f1-3 /proc/loadavg)" \
    "on $(nproc) cores =="
"$build/bench/quiz_bench" --benchmark_counters_tabular=true

echo
echo "== Whole runs (bench/whole_runs.sh, Xvfb) =="
"$repo/bench/whole_runs.sh" "$build"
