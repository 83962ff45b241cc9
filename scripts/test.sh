#!/usr/bin/env bash
# Builds trebolix and runs every test (installing what the tests need first).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)

echo "== developer build: warnings are errors"
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$jobs"
ctest --preset dev -j"$jobs"

echo "== formatting"
scripts/check-format.sh
