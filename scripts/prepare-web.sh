#!/usr/bin/env bash
# What the web page's own tools need: the packages, the web build (build/web), the given
# targets of the developer build, and the Node modules that drive Chromium.
# Usage: scripts/prepare-web.sh DEV-TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build-web.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" --target "$@"
npm ci --prefix tests/web --no-audit --no-fund >/dev/null
