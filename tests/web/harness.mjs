// What every browser test of the page needs: the site served on 127.0.0.1, Chromium
// driven by puppeteer-core, and the picture read back from the page as the browser shows
// it (a screenshot of the picture's area, in device pixels) and checked by
// web_screen_check against the expected screens.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import { after } from "node:test";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { decodePng } from "./png.mjs";

export const webDir = process.env.TREBOLIX_WEB_DIR ?? "build/web/site";
const checkTool = process.env.TREBOLIX_SCREEN_CHECK ?? "build/dev/tests/web/web_screen_check";
const chromium = process.env.TREBOLIX_CHROMIUM ?? "/usr/bin/chromium";

export const kLimitMs = 15000;  // a generous bound on any one wait

// Stops here, as skipped (exit code 77), when something the browser tests need is
// missing, unless TREBOLIX_WEB_REQUIRED=1 makes that a failure.
export async function requireBrowserTesting() {
  const missing = [];
  if (!fs.existsSync(path.join(webDir, "index.html"))) {
    missing.push(`the web build's site (${webDir}/index.html): scripts/build-web.sh`);
  }
  if (!fs.existsSync(chromium)) {
    missing.push(`Chromium (${chromium}): scripts/install-deps.sh test`);
  }
  let puppeteer = null;
  try {
    puppeteer = (await import("puppeteer-core")).default;
  } catch {
    missing.push("puppeteer-core: npm ci --prefix tests/web");
  }
  if (missing.length > 0) {
    const message = `browser test not run, missing ${missing.join("; ")}`;
    if (process.env.TREBOLIX_WEB_REQUIRED === "1") {
      console.error(`FAIL: ${message}`);
      process.exit(1);
    }
    console.log(`SKIP: ${message}`);
    process.exit(77);
  }
  return puppeteer;
}

const kTypes = { ".html": "text/html", ".css": "text/css", ".js": "text/javascript",
                 ".wasm": "application/wasm", ".png": "image/png", ".svg": "image/svg+xml",
                 ".webmanifest": "application/manifest+json" };

// The page is sent in two parts when a test holds it: up to the program's code, and from
// there on (kProgramCode), as a slow network delivers it, with the page's keys and scripts
// there and the program not yet.
export const kProgramCode = "program code";
const kProgramCodeStart = Buffer.from('<script id="program-code">');

// Serves the files of `dir` on 127.0.0.1, on a port the system picks. serveFrom(dir)
// serves another folder from then on, at the same address. `holdUntil(part)`, when given,
// is awaited before each part of a file is sent: the whole of a file, named by its path
// ("/sw.js"; "/" for the page), and the page's program code, kProgramCode. A part whose
// promise is rejected is never sent: the response ends before it (with status 503 when
// nothing was sent).
export async function serve(dir, holdUntil = async () => {}) {
  let root = path.resolve(dir);
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    const codeAt = path.basename(file) === "index.html" ? body.indexOf(kProgramCodeStart) : -1;
    try {
      await holdUntil(name);
      response.writeHead(200, { "Content-Type": kTypes[path.extname(file)] ?? "application/octet-stream" });
      if (codeAt >= 0) {
        await new Promise((resolve) => response.write(body.subarray(0, codeAt), resolve));
        await holdUntil(kProgramCode);
      }
      response.end(body.subarray(Math.max(codeAt, 0)));
    } catch {
      if (!response.headersSent) {
        response.writeHead(503);
      }
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    serveFrom: (other) => { root = path.resolve(other); },
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// scripts/serve-web.sh on a port of its choosing, serving the site as built (no build
// again): its address, and how to stop it.
export async function startServedSite() {
  const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
  const server = spawn(path.join(sourceDir, "scripts/serve-web.sh"), ["--no-build", "0"],
                       { cwd: sourceDir, stdio: ["ignore", "pipe", "ignore"] });
  const url = await new Promise((resolve, reject) => {
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const found = seen.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (found) {
        resolve(found[0]);
      }
    });
    server.on("exit", (code) => reject(new Error(`serve-web.sh ended with ${code}: ${seen}`)));
  });
  return { url, stop: () => server.kill() };
}

// Chromium with a profile of its own that never reaches for the network; `args`, more
// switches.
export async function launchBrowser(puppeteer, args = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "trebolix-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           ...args],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the given viewport with the program loaded and waiting for its first key.
// Script errors on the page are collected in page.errors. `beforePage`, when given, runs
// in the page before any script of its own.
export async function openProgram(browser, url, viewport, beforePage = null) {
  const page = await browser.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.setViewport(viewport);
  if (beforePage) {
    await page.evaluateOnNewDocument(beforePage);
  }
  await page.goto(url);
  await waitForProgram(page, "waiting");
  return page;
}

// document.body.dataset.program: "waiting" once the screen is shown and the program
// waits for a key, "ended" after the end (page.js lists them all).
export async function waitForProgram(page, state) {
  await page.waitForFunction((s) => document.body.dataset.program === s, { timeout: kLimitMs }, state);
}

const areaSize = (page) => page.evaluate(() => {
  const area = document.getElementById("picture-area").getBoundingClientRect();
  return [area.width, area.height];
});

// Sets the viewport so that the picture's area (the stage's inside, which the draw's text
// and the on-screen keys leave) has width x height whole CSS pixels. What lies beside it
// depends on the viewport's size, so the viewport is found in a few tries, from one wide
// enough for the draw's text to stand beside the picture (in portrait the picture keeps
// its own proportions).
export async function setArea(page, width, height, extra = {}) {
  let viewport = { ...page.viewport(), ...extra, width: width + 300, height: height + 80 };
  await page.setViewport(viewport);
  for (let attempt = 0; attempt < 6; ++attempt) {
    // The page places the picture on the area's whole pixels.
    const [seenWidth, seenHeight] = (await areaSize(page)).map(Math.floor);
    if (seenWidth === width && seenHeight === height) {
      return;
    }
    viewport = { ...viewport, width: Math.round(viewport.width + width - seenWidth),
                 height: Math.round(viewport.height + height - seenHeight) };
    await page.setViewport(viewport);
  }
  assert.fail(`no viewport gives a picture area of ${width} x ${height}: ${await areaSize(page)}`);
}

// The picture's area as the browser shows it: its whole CSS pixels (the page places the
// picture on them), in the device's pixels, RGB, top row first.
export async function readPicture(page) {
  const { clip, ratio } = await page.evaluate(() => {
    const area = document.getElementById("picture-area").getBoundingClientRect();
    return { clip: { x: area.left, y: area.top, width: Math.floor(area.width),
                     height: Math.floor(area.height) },
             ratio: window.devicePixelRatio };
  });
  const png = await page.screenshot({ type: "png", clip, captureBeyondViewport: false,
                                      optimizeForSpeed: true });
  return { ...decodePng(Buffer.from(png)), cssWidth: clip.width, cssHeight: clip.height, ratio };
}

// Where the picture lies in an area of the given size, in CSS pixels: the whole area, or
// the picture at a scale, centred, or the largest picture of the same proportions
// centred.
export const whole = (width, height) => ({ x: 0, y: 0, width, height });
export function centred(width, height, scale) {
  const w = Math.round(640 * scale);
  const h = Math.round(400 * scale);
  // An odd pixel left over goes above the picture, as the desktop window, which counts
  // from the bottom edge, puts it.
  return { x: Math.floor((width - w) / 2), y: Math.ceil((height - h) / 2), width: w, height: h };
}
export const fitted = (width, height) => centred(width, height, Math.min(width / 640, height / 400));

// What web_screen_check makes of a picture read back (readPicture): the picture at
// place(area's CSS width, height) must show `screen` ("main", "exit", "help", "smooth" or
// "sharp"), with the line of `quickKey`.
export function checkPicture(picture, place, screen, quickKey = "") {
  const css = place(picture.cssWidth, picture.cssHeight);
  const device = (at) => Math.round(at * picture.ratio);
  const x = device(css.x);
  const y = device(css.y);
  const rect = { x, y, width: device(css.x + css.width) - x, height: device(css.y + css.height) - y };
  const args = [picture.width, picture.height, rect.x, rect.y, rect.width, rect.height, screen];
  if (quickKey) {
    args.push(quickKey);
  }
  const run = spawnSync(checkTool, args.map(String), { input: picture.rgb, maxBuffer: 1 << 24 });
  if (run.status !== 0 && run.status !== 1) {
    throw new Error(`web_screen_check failed: ${run.error ?? run.stderr}`);
  }
  return JSON.parse(run.stdout.toString());
}

// Reads the picture until it shows `screen` (see checkPicture), for up to kLimitMs;
// returns the last verdict, with the draw it read.
export async function waitForScreen(page, place, screen, quickKey = "") {
  const deadline = Date.now() + kLimitMs;
  let verdict;
  do {
    verdict = checkPicture(await readPicture(page), place, screen, quickKey);
    if (verdict.ok) {
      return verdict;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  } while (Date.now() < deadline);
  return verdict;
}

// A key pressed with modifiers held: press(page, "Enter", ["Alt"]).
export async function press(page, key, modifiers = []) {
  for (const modifier of modifiers) {
    await page.keyboard.down(modifier);
  }
  await page.keyboard.press(key);
  for (const modifier of modifiers.slice().reverse()) {
    await page.keyboard.up(modifier);
  }
}

// The picture must show `screen` (see checkPicture) within kLimitMs; returns the verdict.
export async function expectScreen(page, place, screen, quickKey = "") {
  const verdict = await waitForScreen(page, place, screen, quickKey);
  assert.ok(verdict.ok, `${screen}${quickKey ? ` ${quickKey}` : ""}: ${verdict.why}`);
  return verdict;
}

// A test file's site and browser, before its tests: the site served and Chromium started
// (with the switches `args`), both stopped after the tests (`stop` stops them sooner).
// Skips the file (see requireBrowserTesting) when it cannot run.
export async function siteSession(args = []) {
  const puppeteer = await requireBrowserTesting();
  const server = await serve(webDir);
  const browser = await launchBrowser(puppeteer, args);
  const stop = async () => {
    await browser.close();
    await server.close();
  };
  after(stop);
  return { server, browser, stop };
}

// A test file's program, before its tests: its site session (siteSession) and the
// program's page opened at `viewport`, with a picture area of `area` ([width, height])
// when given. After the tests: no script error on the page, and everything stopped.
export async function programSession(viewport, area = null, args = []) {
  const { server, browser, stop } = await siteSession(args);
  let page;
  try {
    page = await openProgram(browser, server.url, viewport);
    if (area) {
      await setArea(page, ...area);
    }
  } catch (error) {
    // A failure here ends the file before its hooks run: nothing is left running.
    await stop();
    throw error;
  }
  after(() => assert.deepEqual(page.errors, [], "script errors on the page"));
  return page;
}
