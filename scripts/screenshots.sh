#!/usr/bin/env bash
# Takes the README's pictures of trebolix from its real window: builds what is needed,
# starts an Xvfb server of its own (1280x800, so full screen is exactly 2x), runs the
# program, and writes docs/main-screen.png and docs/help-screen.png (640 x 400 each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

build=build/screenshots
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target trebolix trebolix_screenshots e2e_xvfb

tools="$build/tests/e2e"
state="$build/xvfb-screenshots.txt"
"$tools/e2e_xvfb" start "$state" 1280x800x24
trap '"$tools/e2e_xvfb" stop "$state"' EXIT
"$tools/trebolix_screenshots" "$state" docs
