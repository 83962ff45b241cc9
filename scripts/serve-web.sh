#!/usr/bin/env bash
# Builds the web page (installing what the build needs) and serves it on this machine
# only; prints the address to open. Usage: scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
scripts/build-web.sh
port=${1:-8080}
echo "trebolix on a web page: http://127.0.0.1:${port}/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
