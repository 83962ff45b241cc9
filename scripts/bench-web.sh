#!/usr/bin/env bash
# Measures the web page in headless Chromium next to two peers that show the same main
# screen without the program (a plain page that draws it on a canvas, and a plain page of
# styled text), then runs Lighthouse on the site as scripts/serve-web.sh serves it, and
# writes the tables to their section of bench/RESULTS.md.
# Usage: scripts/bench-web.sh [--runs N] [--loads N] [--idle SECONDS] [--presses N] [--lighthouse-runs N]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/results-section.sh
command_line="scripts/bench-web.sh${*:+ $*}"
page_options=()
lighthouse_runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --lighthouse-runs) lighthouse_runs=$2; shift 2 ;;
    --runs|--loads|--idle|--presses) page_options+=("$1" "$2"); shift 2 ;;
    *) echo "usage: $0 [--runs N] [--loads N] [--idle SECONDS] [--presses N] [--lighthouse-runs N]" >&2
       exit 2 ;;
  esac
done
scripts/prepare-web.sh web_peer_page
npm ci --prefix bench/web --no-audit --no-fund >/dev/null

peers=$(mktemp -d)
section=$(mktemp)
trap 'rm -rf "$peers" "$section"' EXIT
mkdir "$peers/canvas" "$peers/text"
build/dev/tests/web/web_peer_page canvas >"$peers/canvas/index.html"
build/dev/tests/web/web_peer_page text >"$peers/text/index.html"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
pages=$(TREBOLIX_WEB_REQUIRED=1 node bench/web/page_bench.mjs trebolix=build/web/site \
  canvas="$peers/canvas" text="$peers/text" "${page_options[@]}")
load_between=$(cut -d' ' -f1-3 /proc/loadavg)
lighthouse=$(TREBOLIX_WEB_REQUIRED=1 node bench/web/lighthouse.mjs --runs "$lighthouse_runs")
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

{
  echo "## The web page in a browser"
  echo
  results_date_and_machine
  echo "- browser: $(chromium --version 2>/dev/null | head -n1), headless, no GPU"
  results_source src bench/web tests/web
  echo "- command: ${command_line}"
  echo "- load average (1, 5, 15 min) before the pages: ${load_before}; before Lighthouse:" \
       "${load_between}; after: ${load_after} (the machine is shared; figures vary)"
  echo
  echo "$pages"
  echo
  echo "### Lighthouse"
  echo
  echo "$lighthouse"
  echo
  cat <<'NOTES'
### How each figure is taken

bench/web/page_bench.mjs has the details. Each page is loaded, in each run, in a fresh
headless Chromium (its own profile, nothing cached) at 1280 x 800, from a server on
127.0.0.1 that sends the files as they are; the pages take turns. A fresh Chromium does
work of its own in its first second (it loads its omnibox popup, a page of its own in a
renderer of its own), which competes with each page's load for the machine's two cores:
much of the spread between runs comes from there.

- **bytes**: the files a page needs for its first screen (trebolix: index.html, which
  holds its style, its script and the program's code; until 2026-12-17 the script and the
  code were files of their own), and the same gzip'd at level 9, which is what
  scripts/serve-web.sh sends; "fetched" is the sum of the body sizes in the page's
  resource timing (the icons and the manifest too). The page loads the sheet's code
  (sheet-code.js and sheet-code.wasm; until 2026-12-18 it was in the program's code), and
  the service worker fetches the rest of the site, after the first screen.
- **first settled screen**: from the start of the navigation to the end of the first
  frame drawn after the page first waits for a key (body[data-program] becomes "waiting":
  the main screen is drawn). The peers say so at the end of their script. The end of the
  frame is when a message posted from its animation frame callback is handled: the
  frame's style, layout and paint are done by then. Until 2026-12-16 the time was taken
  in that callback, before them. Each run loads each page this way in --loads fresh
  Chromiums (3; until 2026-12-18 one), and the median is over all the loads. The row
  after it takes the same, once a run, in another fresh Chromium, launched 2 s before the
  navigation: its own start-up work is done by then,
  as in a browser the player already has open. It has no target of its own; it shows
  how much of the first row is the page's and how much the browser's start.
- **key-to-screen**: from the keydown of Enter (a listener ahead of the page's own) to the
  end of the first frame drawn after the page waits again, taken the same way: trebolix
  has drawn new rangos; the peers write their six rangos anew at random. Presses
  40..80 ms apart.
- **idle CPU**: the CPU time of Chromium's renderer processes and of its GPU process,
  from SystemInfo.getProcessInfo, over the idle span that starts one second after the
  first settled screen (and once the service worker has kept the site), then as long
  with another tab in front (document.visibilityState "hidden").
- **Lighthouse**: bench/web/lighthouse.mjs, with the version pinned in
  bench/web/package-lock.json, on the site served by scripts/serve-web.sh (gzip'd), in a
  fresh headless Chromium each run; mobile is Lighthouse's default profile (a mid-range
  phone, its CPU and a slow network simulated), desktop its desktop profile.
NOTES
} >"$section"
replace_results_section web "$section"
cat "$section"
