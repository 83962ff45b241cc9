#!/usr/bin/env bash
# Builds the web page (installing what the build needs) and serves its site, the folder
# build/web/site and nothing else, on this machine only, compressed for browsers that
# take gzip; prints the address to open.
# Usage: scripts/serve-web.sh [--no-build] [PORT]   (PORT 0: any free port)
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
if [ "${1:-}" = "--no-build" ]; then
  build=0
  shift
fi
port=${1:-8080}
if [ "$build" = 1 ]; then
  scripts/install-deps.sh web
  scripts/build-web.sh
fi
site=build/web/site
if [ ! -f "$site/index.html" ]; then
  echo "serve-web.sh: no site in $site (scripts/build-web.sh builds it)" >&2
  exit 1
fi

exec python3 -u - "$site" "$port" <<'PYTHON'
import gzip
import hashlib
import http.server
import os
import sys
import urllib.parse

site, port = os.path.abspath(sys.argv[1]), int(sys.argv[2])

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}
# PNG is compressed already.
COMPRESSIBLE = {".html", ".css", ".js", ".wasm", ".webmanifest", ".svg"}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "trebolix"
    protocol_version = "HTTP/1.1"  # one connection for the page's files

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    # A request names one file at the top of the site, by its name: nothing else is
    # served, so no other file and no folder can be reached.
    def file_asked(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        name = "index.html" if path == "/" else path[1:]
        if name in os.listdir(site) and os.path.isfile(os.path.join(site, name)) \
                and os.path.splitext(name)[1] in TYPES:
            return name
        return None

    def answer(self, with_body):
        name = self.file_asked()
        if name is None:
            self.send_error(404)
            return
        with open(os.path.join(site, name), "rb") as file:
            body = file.read()
        kind = os.path.splitext(name)[1]
        compress = kind in COMPRESSIBLE and "gzip" in self.headers.get("Accept-Encoding", "")
        if compress:
            body = gzip.compress(body, compresslevel=9, mtime=0)
        tag = '"%s"' % hashlib.sha256(body).hexdigest()[:32]
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES[kind])
        self.send_header("Content-Length", str(len(body)))
        # Checked with the server each time; the page's service worker keeps the files
        # for visits with no network.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        if kind in COMPRESSIBLE:
            self.send_header("Vary", "Accept-Encoding")
        if compress:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        if with_body:
            self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", port), SiteHandler)
print("trebolix on a web page: http://127.0.0.1:%d/ (Ctrl+C stops the server)"
      % server.server_address[1])
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PYTHON
