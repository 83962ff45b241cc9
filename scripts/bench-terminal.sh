#!/usr/bin/env bash
# Builds trebolix with optimisation, measures trebolix-terminal on a pseudo-terminal next
# to a peer, and in xterm next to the window program on an Xvfb of its own, and writes
# the tables to their section of bench/RESULTS.md.
# Usage: scripts/bench-terminal.sh [--runs N] [--presses N] [--idle SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/results-section.sh
scripts/install-deps.sh test

build=build/bench-rel
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTREBOLIX_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target terminal_bench

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
table=$("$build/bench/terminal_bench" --log-dir "$build/bench-logs" --runs 5 "$@")
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

section=$(mktemp)
trap 'rm -f "$section"' EXIT
{
  echo "## The terminal program"
  echo
  results_date_and_machine "; libvterm $(pkg-config --modversion vterm), $(xterm -version)"
  results_source src bench
  echo "- command: scripts/bench-terminal.sh${*:+ $*}"
  echo "- load average before the run: ${load_before}, after: ${load_after} (the machine is shared; figures vary)"
  echo
  echo "$table"
  echo
  cat <<'NOTES'
### How each figure is taken

bench/terminal_bench.cpp has the details. The peer is peer_screen, the static 80 x 25
screen that rewrites one row on each key which the window's benchmark runs in xterm.

- **On a pseudo-terminal**: each program runs alone on a pseudo-terminal of 80 x 25
  (TERM xterm-256color, COLORTERM truecolor, UTF-8), the two taking turns, a different
  one first in each run. What it writes is read as it comes and fed to libvterm.
  **start-up** runs from just before fork + exec to the last byte of the first full
  screen: every row written, the program asleep (every thread in state S) with nothing
  unread either way. **key-to-screen** runs from writing Enter (13) on the terminal to
  the last byte that key makes the program write, judged the same way; presses 20..45
  ms apart at random. **bytes** count what the program writes.
- **On an X server**: the window program, xterm running trebolix-terminal and xterm
  running the peer, one after the other on one Xvfb (1280 x 800 x 24), with the window
  benchmark's measurements (bench/measurement.hpp): start-up to the settled first screen
  (its last change, then one second unchanged), Return sent with XTest and the region
  captured until it differs (trebolix: the full-screen rows 5..10; xterm: its window),
  wake-ups over an idle span of a few seconds, peak memory of the process and its
  children (xterm's include the program it runs).
NOTES
} >"$section"
replace_results_section terminal "$section"
cat "$section"
