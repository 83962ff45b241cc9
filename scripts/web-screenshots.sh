#!/usr/bin/env bash
# Takes the README's pictures of the web page in Chromium: builds the web page and the
# screen checker, then writes docs/web-page.png (1280 x 800), docs/web-phone.png (a phone
# of 360 x 740 CSS pixels at two device pixels each), docs/web-phone-landscape.png (the
# same phone on its side) and docs/web-sheet.png (the sheet, with two bets, at 1280 x 800).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/prepare-web.sh web_screen_check
TREBOLIX_WEB_REQUIRED=1 TREBOLIX_WEB_DIR=build/web/site \
  TREBOLIX_SCREEN_CHECK=build/dev/tests/web/web_screen_check node tests/web/screenshots.mjs docs
