#!/usr/bin/env bash
# Takes the README's pictures of the printed sheet from the PDF the program writes:
# docs/sheet-empty.png (trebolix --plantilla) and docs/sheet-filled.png (three bets kept
# from the program's own draws, tests/sheet_file/filled_sheet.cpp), each the whole legal
# page at 100 dpi, as poppler draws it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

build=build/screenshots
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target trebolix trebolix_filled_sheet

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$build/src/trebolix" --plantilla "$scratch/sheet-empty.pdf"
"$build/tests/sheet_file/trebolix_filled_sheet" "$scratch/sheet-filled.pdf" 3
for name in sheet-empty sheet-filled; do
  pdftoppm -png -r 100 -singlefile "$scratch/$name.pdf" "docs/$name"
done
