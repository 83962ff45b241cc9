#!/usr/bin/env bash
# Builds trebolix with optimisation, measures it next to a peer (xterm) and a floor (a bare
# FreeGLUT + GLEW window, also run drawing a picture) on an Xvfb of its own, and writes the
# table to its section of bench/RESULTS.md.
# Usage: scripts/bench.sh [--runs N] [--presses N] [--idle SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/results-section.sh
scripts/install-deps.sh test

build=build/bench-rel
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTREBOLIX_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target screen_bench

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
table=$("$build/bench/screen_bench" --log-dir "$build/bench-logs" --runs 4 "$@")
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

section=$(mktemp)
trap 'rm -f "$section"' EXIT
{
  echo "## The desktop window on an X server"
  echo
  results_date_and_machine ", Mesa software OpenGL on Xvfb"
  results_source src bench
  echo "- command: scripts/bench.sh${*:+ $*}"
  echo "- load average (1, 5, 15 min) before the run: ${load_before}; after: ${load_after} (the machine is shared; figures vary)"
  echo
  echo "$table"
  echo
  cat <<'EOF'
### How each figure is taken

The programs run one after another on the same Xvfb (1280 x 800 x 24), started by the
benchmark itself; bench/measurement.hpp has the details. The floor is a bare FreeGLUT +
GLEW window that only clears itself to another colour on each key, asking for the frame
from the key's callback (no timer, no thread of its own). "floor + picture" is the floor
drawing each frame as a 640 x 400 texture on a quad over the window, as trebolix draws its
screen (`floor_window --picture`; the texture is a grid of 80 x 25 cells in the frame's
colour): on Mesa's software OpenGL the first such draw compiles its code with LLVM, which
costs start-up time and pages of libLLVM that the bare floor, which only clears its
window, never touches. Both floors go full screen at start, as trebolix does. The
targets table compares trebolix's medians with fixed bounds (idle) or with the floors'
medians of the same run: start-up with the floor that draws a picture, as any program
that shows one must; key-to-screen with the bare floor.

A key press makes trebolix draw and show only the text rows it changed (Enter: rows 5..10
and the prompt rows that the key wait repaints alike): the texture takes the changed rows,
the quad is drawn within their band of the window, and the band alone is copied to the
window (GLX_MESA_copy_sub_buffer). Drawing and swapping the whole stretched picture on
each key, as "floor + picture" does, costs what that column shows.

- **start-up**: from just before fork + exec to the end of the first whole-screen capture
  (XShmGetImage, about one a millisecond) that shows the settled first screen: the picture
  that then stays unchanged for one second. For trebolix (its full-screen main screen) and
  the floor (its full-screen colour) it must reach beyond the 640 x 400 window they open
  with; for xterm it is the 80 x 25 window with all 25 rows drawn.
- **idle CPU** and **wake-ups**: utime + stime from /proc/PID/stat and voluntary +
  nonvoluntary context switches summed over /proc/PID/task/*/status, for the process and
  its children (xterm's include the screen program it runs), over the idle span while
  the first screen waits for a key.
- **key-to-screen**: Return sent with XTestFakeKeyEvent + XFlush, then repeated
  XShmGetImage captures of a region until it differs from the capture taken just before.
  trebolix: text rows 5..10 (the six results, which Enter draws anew with new rangos; six
  equal rangos again has a chance of about 1 in 15,000, such a press is counted as
  unchanged); floor: the same band (a key swaps its colour); xterm: its window (a key
  rewrites row 16 with a press count). Presses are 20..45 ms apart at random. The captures
  are 250 us apart: on two cores a back-to-back capture loop keeps the benchmark and Xvfb
  on one core and starves programs that render on threads of their own (Mesa's llvmpipe),
  which added about 3 ms to trebolix and 1 ms to the floor (`--poll-gap-us 0` shows it).
- **peak memory**: VmHWM from /proc/PID/status, process and children, after the presses.
- **where start-up goes**: after the runs above, each FreeGLUT program is started again,
  run after run in turns, with bench/startup_step_probe.cpp preloaded (LD_PRELOAD): it
  times XOpenDisplay, glutInit, glutCreateWindow, glewInit, XOpenIM, glClear and
  glXSwapBuffers as the program calls them, up to the swap of the first frame drawn at
  the size of the screen. Those runs are left out of the figures above. The steps end at
  that swap; the start-up figure above ends when the benchmark's capture sees the frame
  and has waited out the second that proves it settled, counted from the capture that
  first showed it.
EOF
} >"$section"
replace_results_section desktop "$section"
cat "$section"
