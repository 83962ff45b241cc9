// The web page's figures in headless Chromium, next to peers that show the same main
// screen without the program: a plain page that draws it on a canvas with a short
// script, and a plain page of styled text. For each page and run, in a browser of its own:
// the bytes of the page's files, the time from navigation to the first settled screen
// (and the same in another browser launched 2 s before the navigation), the idle CPU of
// the browser's processes with the tab visible and hidden, and key-to-screen over a
// series of Enter presses. Prints a Markdown table of the medians, the targets, then each
// run.
//
// Usage: node bench/web/page_bench.mjs trebolix=SITE canvas=DIR text=DIR [NAME=DIR...]
//                                      [--runs N] [--loads N] [--idle SECONDS] [--presses N]
// --loads: loads of each page a run, each in a fresh browser, for the first settled screen
// (3): one load a run leaves its median to a few runs that a busy spell of the machine
// decides.
// trebolix and canvas are the pages the targets compare; any other page is a column more.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { launchBrowser, requireBrowserTesting, serve } from "../../tests/web/harness.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(`--${name}`);
  return at >= 0 ? Number(args[at + 1]) : fallback;
};
const pages = args.filter((arg) => /^\w+=/.test(arg)).map((arg) => arg.split(/=(.*)/s, 2));
const runs = option("runs", 5);
const idleSeconds = option("idle", 10);
const presses = option("presses", 30);
const loads = option("loads", 3);
if (!pages.some(([name]) => name === "trebolix") || !pages.some(([name]) => name === "canvas")) {
  console.error("usage: page_bench.mjs trebolix=SITE canvas=DIR text=DIR [NAME=DIR...] [options]");
  process.exit(2);
}

const puppeteer = await requireBrowserTesting();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Watches body[data-program]: the first "waiting" is the first settled screen, each later
// one ends a key press; either counts once the next frame, the one that shows it, has been
// drawn. Animation frame callbacks run before the frame's style, layout and paint, so the
// time is taken in a message posted from there: it is handled once they are done.
function instrument() {
  window.bench = { settled: null, keys: [] };
  let pressedAt = null;
  window.addEventListener("keydown", () => { pressedAt = performance.now(); }, true);
  const afterNextFrame = (then) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = then;
    channel.port2.postMessage(null);
  });
  new MutationObserver(() => {
    if (document.body?.dataset.program !== "waiting") {
      return;
    }
    const pressed = pressedAt;
    pressedAt = null;
    afterNextFrame(() => {
      const now = performance.now();
      if (window.bench.settled === null) {
        window.bench.settled = now;
      } else if (pressed !== null) {
        window.bench.keys.push(now - pressed);
      }
    });
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-program"] });
}

// Seconds of CPU of the browser's renderer processes and of its GPU process.
async function cpuSeconds(session) {
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  const sum = (type) => processInfo.filter((p) => p.type === type).reduce((a, p) => a + p.cpuTime, 0);
  return { renderer: sum("renderer"), gpu: sum("GPU") };
}

// The CPU the browser spends over `idleSeconds`, in % of one core.
async function idleCpu(session) {
  const before = await cpuSeconds(session);
  await sleep(idleSeconds * 1000);
  const after = await cpuSeconds(session);
  const percent = (key) => (100 * (after[key] - before[key])) / idleSeconds;
  return { renderer: percent("renderer"), gpu: percent("gpu") };
}

// Loads `url` in the first tab of `browser`, `waitMs` after the browser's launch, up to
// the first settled screen: the tab, the time to that screen and the bytes fetched.
async function loadToSettled(browser, url, waitMs = 0) {
  const page = (await browser.pages())[0];
  await page.setViewport({ width: 1280, height: 800 });
  await page.evaluateOnNewDocument(instrument);
  await sleep(waitMs);
  await page.goto(url);
  await page.waitForFunction(() => window.bench.settled !== null, { timeout: 30000 });
  const loaded = await page.evaluate(() => ({
    settled: window.bench.settled,
    bytes: [performance.getEntriesByType("navigation")[0],
            ...performance.getEntriesByType("resource")]
        .reduce((a, entry) => a + entry.encodedBodySize, 0),
  }));
  return { page, ...loaded };
}

// The first settled screen in a browser that has had kStartedMs to finish starting, as the
// browser a player already has open: a fresh Chromium's own work in its first second
// (its omnibox popup, a page in a renderer of its own) no longer competes with the page's
// load for the machine's two cores.
const kStartedMs = 2000;
async function settledInFreshBrowser(url, waitMs) {
  const browser = await launchBrowser(puppeteer);
  try {
    return (await loadToSettled(browser, url, waitMs)).settled;
  } finally {
    await browser.close();
  }
}

async function measure(url) {
  const startedSettled = await settledInFreshBrowser(url, kStartedMs);
  const settled = [];
  for (let load = 1; load < loads; ++load) {
    settled.push(await settledInFreshBrowser(url, 0));
  }
  const browser = await launchBrowser(puppeteer);
  try {
    const { page, ...loaded } = await loadToSettled(browser, url);

    // Idle: one second on, and once a service worker the page registers has kept the
    // site's files.
    await sleep(1000);
    await page.evaluate(async () => {
      if (await navigator.serviceWorker?.getRegistration()) {
        await navigator.serviceWorker.ready;
      }
    });
    const session = await browser.target().createCDPSession();
    const visible = await idleCpu(session);
    // Hidden: another tab in front, as when the player switches tabs.
    const other = await browser.newPage();
    await other.bringToFront();
    if (await page.evaluate(() => document.visibilityState) !== "hidden") {
      throw new Error(`${url}: the tab did not go to the background`);
    }
    await sleep(1000);
    const hidden = await idleCpu(session);
    await page.bringToFront();
    await other.close();

    for (let i = 0; i < presses; ++i) {
      await page.keyboard.press("Enter");
      await sleep(40 + Math.random() * 40);
    }
    await page.waitForFunction((n) => window.bench.keys.length >= n, { timeout: 30000 }, presses);
    const keys = await page.evaluate(() => window.bench.keys);
    settled.push(loaded.settled);
    return { settled, startedSettled, bytes: loaded.bytes,
             idleRenderer: visible.renderer,
             idleGpu: visible.gpu, hiddenRenderer: hidden.renderer, hiddenGpu: hidden.gpu,
             keyMedian: median(keys) };
  } finally {
    await browser.close();
  }
}

// The files a page needs to show its screen (those of them its folder has; older builds
// had a stylesheet, a script and the program's code as files of their own), and all the
// files of its folder.
const kPageFiles = ["index.html", "style.css", "trebolix.js", "trebolix.wasm"];
// The sheet's code, which trebolix loads once its first screen is up.
const kSheetFiles = ["sheet-code.js", "sheet-code.wasm"];
function fileSizes(dir, names) {
  return names.map((name) => {
    const bytes = fs.readFileSync(path.join(dir, name));
    return { name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}
const pageFiles = Object.fromEntries(pages.map(([name, dir]) => [
  name, fileSizes(dir, kPageFiles.filter((file) => fs.existsSync(path.join(dir, file))))]));
const siteDir = pages.find(([name]) => name === "trebolix")[1];
const siteFiles = fileSizes(siteDir, fs.readdirSync(siteDir).filter(
  (file) => fs.statSync(path.join(siteDir, file)).isFile()).sort());

const results = Object.fromEntries(pages.map(([name]) => [name, []]));
const servers = {};
for (const [name, dir] of pages) {
  servers[name] = await serve(dir);
}
// The pages take turns, so that a busy spell of the shared machine falls on all.
for (let run = 0; run < runs; ++run) {
  for (const [name] of pages) {
    results[name].push(await measure(servers[name].url));
  }
}
for (const server of Object.values(servers)) {
  await server.close();
}

const names = pages.map(([name]) => name);
const total = (files, key) => files.reduce((a, f) => a + f[key], 0);
const med = (name, key) => median(results[name].flatMap((r) => r[key]));
const fixed = (value, digits) => value.toFixed(digits);
const ratio = (a, b) => (b === 0 ? (a === 0 ? "1.00" : "inf") : fixed(a / b, 2));

const rows = [
  ["bytes of the page's files, raw", (name) => total(pageFiles[name], "raw"), 0],
  ["bytes of the page's files, gzip -9", (name) => total(pageFiles[name], "gzip"), 0],
  ["bytes the browser fetched (no compression)", (name) => med(name, "bytes"), 0],
  ["navigation to the first settled screen (ms)", (name) => med(name, "settled"), 1],
  [`the same, in a browser launched ${kStartedMs / 1000} s before (ms)`,
   (name) => med(name, "startedSettled"), 1],
  ["key-to-screen, median of the presses (ms)", (name) => med(name, "keyMedian"), 2],
  ["idle CPU of the renderer processes, tab visible (% of one core)", (name) => med(name, "idleRenderer"), 2],
  ["idle CPU of the renderer processes, tab hidden (% of one core)", (name) => med(name, "hiddenRenderer"), 2],
  ["idle CPU of the GPU process, tab visible (% of one core)", (name) => med(name, "idleGpu"), 2],
  ["idle CPU of the GPU process, tab hidden (% of one core)", (name) => med(name, "hiddenGpu"), 2],
];
console.log(`Medians over ${runs} runs; the first settled screen over ${loads} loads a run, ` +
            `${runs * loads} in all; ${presses} presses of Enter a run; ${idleSeconds} s idle ` +
            "visible, then as long hidden.\n");
console.log(`| figure | ${names.join(" | ")} | trebolix / canvas |`);
console.log(`|---|${names.map(() => "---:").join("|")}|---:|`);
for (const [figure, value, digits] of rows) {
  console.log(`| ${figure} | ${names.map((name) => fixed(value(name), digits)).join(" | ")} | ` +
              `${ratio(value("trebolix"), value("canvas"))} |`);
}

// The targets: under 60 KB gzip'd for the page as first measured, and under 150 KB for
// the page with the sheet (the page's files and the sheet's code, which the page loads
// after its first screen); the first settled screen within 1.5 x the canvas page's; idle
// CPU, visible and hidden, that cannot be told from the canvas page's (its median within
// the range of the canvas page's runs).
const verdict = (met) => (met ? "met" : "missed");
const gzipped = total(pageFiles.trebolix, "gzip");
const withSheet = gzipped + total(siteFiles.filter((f) => kSheetFiles.includes(f.name)), "gzip");
console.log("\nTargets:\n");
for (const [limit, size, what] of [[60, gzipped, ""], [150, withSheet, ", with the sheet"]]) {
  console.log(`- under ${limit} KB gzip'd${what}: ${(size / 1024).toFixed(1)} KB, ` +
              verdict(size < limit * 1024));
}
console.log(`- first settled screen at most 1.5 x the canvas page's: ` +
            `${ratio(med("trebolix", "settled"), med("canvas", "settled"))} x, ` +
            verdict(med("trebolix", "settled") <= 1.5 * med("canvas", "settled")));
console.log(`- the same in a browser launched ${kStartedMs / 1000} s before (for comparison, ` +
            `no target of its own): ` +
            `${ratio(med("trebolix", "startedSettled"), med("canvas", "startedSettled"))} x`);
for (const [key, shown] of [["idleRenderer", "visible"], ["hiddenRenderer", "hidden"]]) {
  const peer = results.canvas.map((r) => r[key]);
  console.log(`- idle CPU with the tab ${shown} indistinguishable from the canvas page's: median ` +
              `${fixed(med("trebolix", key), 2)} % against its runs ` +
              `${fixed(Math.min(...peer), 2)}..${fixed(Math.max(...peer), 2)} %, ` +
              verdict(med("trebolix", key) <= Math.max(...peer)));
}
console.log("\nThe files:\n");
const listed = (files) => files.map((f) => `${f.name} ${f.raw} B (${f.gzip} B gzip'd)`).join(", ");
for (const name of names) {
  console.log(`- ${name}: ${listed(pageFiles[name])}`);
}
console.log(`- the whole site of trebolix, which its service worker keeps after the first ` +
            `screen: ${total(siteFiles, "raw")} B (${total(siteFiles, "gzip")} B gzip'd): ` +
            listed(siteFiles.filter((f) => !kPageFiles.includes(f.name))) + " besides");
console.log("\nEach run (first settled screen ms, each load, the same in a browser launched before ms, " +
            "key-to-screen median ms, idle renderer % visible, hidden):\n");
for (const name of names) {
  const each = results[name].map((r) => `[${r.settled.map((ms) => fixed(ms, 1)).join("/")}, ` +
                                         `${fixed(r.startedSettled, 1)}, ` +
                                         `${fixed(r.keyMedian, 2)}, ` +
                                         `${fixed(r.idleRenderer, 2)}, ${fixed(r.hiddenRenderer, 2)}]`);
  console.log(`- ${name}: ${each.join(" ")}`);
}
