#!/usr/bin/env bash
# Builds trebolix with optimisation, times `trebolix --plantilla` writing the sheet (PDF
# and SVG) next to librsvg's rsvg-convert, and writes the table to its section of
# bench/RESULTS.md. The window program's peak memory, the memory target, is read from
# the desktop section (scripts/bench.sh).
# Usage: scripts/bench-sheet.sh [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/results-section.sh
scripts/install-deps.sh test

build=build/bench-rel
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTREBOLIX_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target sheet_bench

# The trebolix column of the desktop section's peak memory row.
window_peak=$(awk -F'|' '/^\| peak resident memory/ { gsub(/ /, "", $3); print $3; exit }' bench/RESULTS.md)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
table=$("$build/bench/sheet_bench" --dir "$build/sheet-bench" ${window_peak:+--window-peak-mib "$window_peak"} "$@")
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

section=$(mktemp)
trap 'rm -f "$section"' EXIT
{
  echo "## Writing the printed sheet"
  echo
  results_date_and_machine
  results_source src bench
  echo "- command: scripts/bench-sheet.sh${*:+ $*}"
  echo "- load average before and after: ${load_before}; ${load_after} (the machine is shared; figures vary)"
  echo
  echo "$table"
  echo
  cat <<'EOT'
### How each figure is taken

bench/sheet_bench.cpp starts each command with posix_spawn and waits for it with wait4:
the time runs from just before the spawn to the end of the wait, so it holds the
process's start (for a PDF, loading cairo, fontconfig and FreeType) and its end; the
processor time (user + system) and the peak memory (ru_maxrss) are the ended process's.
Each run takes the four commands in turn, after one unmeasured SVG write that also makes
the peer's input. The window program's peak memory is the trebolix figure of the desktop
section above (VmHWM after 30 key presses).

The SVG alone takes under 10 ms of processor time, most of it the process's start. For
the PDF, trebolix paints the sheet's drawing with cairo's own text calls, so beyond the
SVG's time it costs loading cairo, fontconfig's set-up and the two fonts, and painting
the sheet's texts (about 470 with 8 bets, 800 with 14). The peer renders the same SVG
with librsvg, as trebolix itself did before: librsvg lays out each text through pango.
EOT
} >"$section"
replace_results_section sheet "$section"
cat "$section"
