#!/usr/bin/env bash
# Builds trebolix and runs every test (installing what the tests need first): the web
# page and the Node modules of its browser tests, the developer build (whose tests load
# the web page in Chromium), a fuzzing run, the threaded tests and the real program under
# ThreadSanitizer, and every test but the browser tests again under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)
# The browser tests fail, rather than skip, when the web page or Chromium is missing.
export TREBOLIX_WEB_REQUIRED=1

# Configures a preset. Here every test must run: a configure that left a group of tests
# out because a tool is missing (it lists them in skipped-tests.txt) stops the run.
configure() {
  cmake --preset "$1" >/dev/null
  local skipped="build/$1/skipped-tests.txt"
  if [ ! -f "$skipped" ]; then
    echo "the configure of preset $1 wrote no $skipped" >&2
    exit 1
  fi
  if [ -s "$skipped" ]; then
    echo "tests left out in preset $1, and this command runs every test:" >&2
    cat "$skipped" >&2
    exit 1
  fi
}

echo "== formatting"
scripts/check-format.sh

echo "== the web page (Emscripten) and the browser tests' Node modules"
scripts/build-web.sh
npm ci --prefix tests/web --no-audit --no-fund

echo "== developer build: warnings are errors"
configure dev
cmake --build --preset dev -j"$jobs"
ctest --preset dev -j"$jobs"

fuzz_seconds=${TREBOLIX_FUZZ_SECONDS:-60}
echo "== fuzzing the key rule with the main cycle, and the terminal's key decoder, ${fuzz_seconds} s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs" --target main_cycle_fuzzer key_decoder_fuzzer
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir "$corpus/main_cycle" "$corpus/key_decoder"
build/fuzz/fuzz/main_cycle_fuzzer -max_total_time="$fuzz_seconds" -max_len=600 \
  -print_final_stats=1 "$corpus/main_cycle" fuzz/corpus/main_cycle 2>&1 | tail -n 12
build/fuzz/fuzz/key_decoder_fuzzer -max_total_time="$fuzz_seconds" -max_len=200 \
  -print_final_stats=1 "$corpus/key_decoder" 2>&1 | tail -n 12

# The software OpenGL renderer runs worker threads of its own that ThreadSanitizer cannot
# see synchronise (the driver is not instrumented); the preset runs it without them
# (LP_NUM_THREADS=0), so that every report left is about the program's own threads.
echo "== thread sanitizer: the tests that run threads, and the real program end to end"
configure tsan
cmake --build --preset tsan -j"$jobs"
ctest --preset tsan -j"$jobs"

echo "== address and undefined-behaviour sanitizers: every test but the browser tests"
configure asan
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"
