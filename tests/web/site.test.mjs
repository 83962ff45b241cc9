// The site that the build writes: the public files and nothing else, a web app manifest
// in Spanish with the icons it names, a service worker that keeps every other file, and
// scripts/serve-web.sh, which serves that folder alone, compressed.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, test } from "node:test";
import zlib from "node:zlib";

import { requireBrowserTesting, startServedSite, webDir } from "./harness.mjs";

await requireBrowserTesting();

const kSiteFiles = ["icon-180.png", "icon-192.png", "icon-512.png", "icon.svg", "index.html",
                    "manifest.webmanifest", "sheet-code.js", "sheet-code.wasm", "sw.js"];

const read = (name) => fs.readFileSync(path.join(webDir, name));

// A PNG picture's width and height, from its header.
const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];

test("the site folder holds the public files and nothing else", () => {
  const entries = fs.readdirSync(webDir, { withFileTypes: true });
  assert.deepEqual(entries.filter((entry) => !entry.isFile()).map((entry) => entry.name), [],
                   "folders in the site");
  assert.deepEqual(entries.map((entry) => entry.name).sort(), kSiteFiles);
});

test("the manifest names the app in Spanish, standalone, with its colours and icons", () => {
  const manifest = JSON.parse(read("manifest.webmanifest"));
  assert.equal(manifest.lang, "es");
  assert.match(manifest.name, /^Trebolix: .*Bonoloto/);
  assert.equal(manifest.short_name, "Trebolix");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.start_url, "./");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  const sizes = manifest.icons.map((icon) => icon.sizes).sort();
  assert.deepEqual(sizes, ["192x192", "512x512"]);
  for (const icon of manifest.icons) {
    assert.equal(pngSize(read(icon.src)).join("x"), icon.sizes, icon.src);
  }
  // The page names the colour, and its other icons are there. It names the manifest once
  // the program runs (offline.test.mjs).
  const html = read("index.html").toString();
  assert.match(html, new RegExp(`<meta name="theme-color" content="${manifest.theme_color}">`));
  assert.deepEqual(pngSize(read("icon-180.png")), [180, 180]);
});

test("the page says what it is: a title and a description for search and sharing", () => {
  const html = read("index.html").toString();
  assert.match(html, /<html lang="es">/);
  assert.match(html, /<title>Trebolix: [^<]+<\/title>/);
  const description = html.match(/<meta name="description" content="([^"]+)">/);
  assert.ok(description && description[1].length >= 50 && description[1].length <= 160,
            `description: ${description?.[1]}`);
  assert.match(html, /<meta property="og:title" content="Trebolix/);
});

test("the service worker keeps every other file of the site, under this build's version", () => {
  const worker = read("sw.js").toString();
  const kept = JSON.parse(worker.match(/const siteFiles = (\[[^\]]*\]);/)[1]);
  const others = kSiteFiles.filter((name) => name !== "sw.js")
      .map((name) => (name === "index.html" ? "./" : name));
  assert.deepEqual(kept.sort(), others.sort());
  assert.match(worker, /const cacheName = "trebolix-[0-9a-f]{16}";/);
});

// GET `where` from the server, as is (no path clean-up).
function get(address, where, headers = {}) {
  const { hostname, port } = new URL(address);
  return new Promise((resolve, reject) => {
    http.get({ hostname, port, path: where, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

test("scripts/serve-web.sh serves the site alone, compressed for browsers that take it", async () => {
  const server = await startServedSite();
  after(() => server.stop());
  const address = server.url;
  const gzip = { "Accept-Encoding": "gzip, deflate, br" };
  const cases = [
    ["/", "index.html", "text/html; charset=utf-8"],
    ["/manifest.webmanifest", "manifest.webmanifest", "application/manifest+json"],
    ["/sw.js?v=1", "sw.js", "text/javascript; charset=utf-8"],
  ];
  for (const [where, name, type] of cases) {
    const answer = await get(address, where, gzip);
    assert.equal(answer.status, 200, where);
    assert.equal(answer.headers["content-type"], type, where);
    assert.equal(answer.headers["content-encoding"], "gzip", where);
    assert.ok(zlib.gunzipSync(answer.body).equals(read(name)), `${where}: not the site's ${name}`);
  }
  const plain = await get(address, "/sw.js");
  assert.equal(plain.headers["content-encoding"], undefined, "gzip to a client that takes none");
  assert.ok(plain.body.equals(read("sw.js")));
  const picture = await get(address, "/icon-512.png", gzip);
  assert.equal(picture.headers["content-encoding"], undefined, "a PNG compressed again");
  // Nothing beside the site: the build tree around it, hidden files, folders.
  for (const where of ["/CMakeCache.txt", "/../CMakeCache.txt", "/%2e%2e/CMakeCache.txt",
                       "/..%2fCMakeCache.txt", "/site/index.html", "/compile_commands.json",
                       "/../../CMakeLists.txt", "//etc/passwd", "/.", "/nothing.html"]) {
    assert.equal((await get(address, where)).status, 404, where);
  }
});
