#!/usr/bin/env bash
# Builds trebolix (installing what the build needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec build/release/src/trebolix
