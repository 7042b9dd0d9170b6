#!/bin/sh
# Builds the design fuzz target with clang (the reader, the writer and the forms runtime's
# page building, offscreen) and runs it for SECONDS seconds (300 if not given). The corpus
# starts from the page designs and the test fixture design compiled in BUILD_DIR (default:
# build/ in the project). Usage: scripts/fuzz-design-reader.sh [SECONDS]
set -eu

seconds=${1:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
work=${FUZZ_DIR:-$build/fuzz-design-reader}

# clang and its fuzzing runtime come with the tests' packages.
"$root/scripts/setup.sh" test

cmake -S "$root/tests/fuzz" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/build"

mkdir -p "$work/corpus" "$work/seeds"
for seed in "$build"/designs/*.design "$build"/tests/design/fixture-designs/*.design; do
    if [ -f "$seed" ]; then cp "$seed" "$work/seeds/"; fi
done
if ! ls "$work/seeds"/* >/dev/null 2>&1; then
    echo "no designs in $build to seed the corpus: build design_listing and design_test_fixtures there first" >&2
    exit 1
fi

cd "$work"
# No single allocation may exceed 512 MB: the largest the quiz makes for a page is a few MB.
QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp" \
    "$work/build/design_reader_fuzz" "$work/corpus" "$work/seeds" \
    -max_total_time="$seconds" -max_len=3000000 -rss_limit_mb=4096 -malloc_limit_mb=512 \
    -print_final_stats=1
