#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing trebolix needs,
# and only those that are missing. Usage: scripts/install-deps.sh run|web|test
#   run   the desktop program; web  the web page (scripts/serve-web.sh); test  everything
set -euo pipefail

# cairo paints the printed sheet into a PDF (trebolix --plantilla); rsvg-convert
# (librsvg2-bin) draws the 48 x 48 icon from the SVG one.
build_packages=(cmake g++ make pkgconf freeglut3-dev libglew-dev libgl-dev console-setup-linux zlib1g-dev librsvg2-bin dpkg-dev libcairo2-dev)
run_packages=()
# The web page: Emscripten, with Python to serve it.
web_packages=(emscripten python3)
# The browser tests: Chromium, driven from Node (puppeteer-core, installed by npm ci).
browser_test_packages=(chromium nodejs npm)
# poppler-utils and libxml2-utils read the sheet the program writes; libglib2.0-dev launches
# the desktop entry's action as a desktop does.
test_packages=(googletest libgtest-dev libpng-dev xvfb xdotool x11-utils libx11-dev libxtst-dev clang libclang-rt-14-dev clang-format desktop-file-utils man-db xterm libxext-dev appstream lintian libvterm-dev poppler-utils libxml2-utils libglib2.0-dev)

case "${1:-}" in
  run) wanted=("${build_packages[@]}" "${run_packages[@]}") ;;
  web) wanted=("${build_packages[@]}" "${web_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
                "${browser_test_packages[@]}") ;;
  *) echo "usage: $0 run|web|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  # Node and npm may come from outside Debian (a nodejs package that carries npm too).
  case "$package" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
