// The page as an app that works offline: after one visit a reload with no network shows
// the main screen and notes a bet on the sheet, and a new version of the site replaces
// the old one on the next visit.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, test } from "node:test";

import { expectScreen, kLimitMs, launchBrowser, requireBrowserTesting, serve, waitForProgram,
         webDir, whole } from "./harness.mjs";
import { drawUntil, namesANumberTwice } from "./sheet_reading.mjs";

const puppeteer = await requireBrowserTesting();
const browser = await launchBrowser(puppeteer);
const copies = fs.mkdtempSync(path.join(os.tmpdir(), "trebolix-sites-"));
after(async () => {
  await browser.close();
  fs.rmSync(copies, { recursive: true, force: true });
});

// A copy of the site; `change` rewrites its files first.
function siteCopy(name, change = () => {}) {
  const dir = path.join(copies, name);
  fs.cpSync(webDir, dir, { recursive: true });
  change(dir);
  return dir;
}

// A visit in `context`: the program waits for its first key, and the page's service
// worker is running with its files kept. Returns the page and the version it shows.
async function visit(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(url);
  await waitForProgram(page, "waiting");
  const version = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return document.title;
  });
  assert.deepEqual(page.errors, [], "script errors on the page");
  return { page, version };
}

// The name of the one cache the site is kept in, once the worker runs (it fills the cache
// before it starts), with the page, which holds the program, and the app's manifest in it.
async function keptCache(page) {
  const { names, kept } = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { names, kept: [await cache.match("./"), await cache.match("manifest.webmanifest")].map(Boolean) };
  });
  assert.equal(names.length, 1, `caches ${names}`);
  assert.deepEqual(kept, [true, true]);
  return names[0];
}

test("once its first screen is up, the page names its manifest and can be installed", async () => {
  const server = await serve(webDir);
  after(() => server.close());
  // Not in a context of its own: the browser installs no app from those (incognito).
  const { page } = await visit(browser.defaultBrowserContext(), server.url);
  const session = await page.createCDPSession();
  const { url } = await session.send("Page.getAppManifest");
  assert.equal(url, new URL("manifest.webmanifest", server.url).href);
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
});

test("after one visit, the page opens with no network", async () => {
  const context = await browser.createBrowserContext();
  after(() => context.close());
  const server = await serve(webDir);
  const { page } = await visit(context, server.url);
  await keptCache(page);
  await server.close();
  await page.setOfflineMode(true);
  await page.reload();
  await waitForProgram(page, "waiting");
  await expectScreen(page, whole, "main");
  await page.keyboard.press("f");
  await expectScreen(page, whole, "main", "f");
  // The sheet's code, which the page loads after its first screen, is kept too.
  await drawUntil(page, "Space", (draw) => !namesANumberTwice(draw), 40);
  await page.click("#note-bet");
  await page.waitForFunction(() => document.getElementById("sheet-note").textContent ===
                                   "Anotada en la columna 1.", { timeout: kLimitMs });
});

test("a new version of the site replaces the old one on the next visit", async () => {
  const old = siteCopy("old");
  const renamed = (file, from, to) => {
    const text = fs.readFileSync(file, "utf8");
    assert.ok(from.test(text), `${file} holds no ${from}`);
    fs.writeFileSync(file, text.replace(from, to));
  };
  // What a new build changes: the page, and so the version its worker names.
  const next = siteCopy("next", (dir) => {
    renamed(path.join(dir, "index.html"), /<title>[^<]*<\/title>/, "<title>Trebolix, la nueva</title>");
    renamed(path.join(dir, "sw.js"), /"trebolix-([0-9a-f]+)"/, '"trebolix-$1-next"');
  });
  const context = await browser.createBrowserContext();
  after(() => context.close());
  const server = await serve(old);
  after(() => server.close());

  const first = await visit(context, server.url);
  const oldCache = await keptCache(first.page);
  server.serveFrom(next);
  // The next visit opens the version kept, and brings the new one in.
  const second = await visit(context, server.url);
  assert.equal(second.version, first.version);
  await second.page.waitForFunction(async (was) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] !== was;
  }, { timeout: 15000, polling: 200 }, oldCache);
  // The visit after that is the new version's, with no network as with it.
  await server.close();
  await second.page.setOfflineMode(true);
  const third = await visit(context, server.url);
  assert.equal(third.version, "Trebolix, la nueva");
  await expectScreen(third.page, whole, "main");
});
