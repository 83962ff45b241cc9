#!/usr/bin/env bash
# Builds the web page into build/web (preset web). The packages it needs must be there:
# scripts/install-deps.sh web (or test) installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
