// Loading over a slow network (400 kbit/s, 400 ms each way): the page says in Spanish
// that it is loading, and the keys typed and tapped meanwhile are kept, up to the fifteen
// of the key queue, and acted on in order once the program starts; the sheet works
// without the program's code. The program starts as its code arrives, before the page is
// parsed to its end, in browsers with a base64 decoder of their own and without; a page
// that ends before the program's code says that the program could not start.
import assert from "node:assert/strict";
import { after, test } from "node:test";

import { expectScreen, kProgramCode, launchBrowser, requireBrowserTesting, serve,
         waitForProgram, webDir, whole } from "./harness.mjs";

const puppeteer = await requireBrowserTesting();
// The program's code, the page's last part, waits at the server until the test has typed
// its keys: however slow the machine, they are typed while the page loads.
let sendProgram = () => {};
const server = await serve(webDir, (part) => (part === kProgramCode
  ? new Promise((resolve) => { sendProgram = resolve; }) : Promise.resolve()));
// The whole page at once, for the visits at the full speed of the machine.
const fullServer = await serve(webDir);
const browser = await launchBrowser(puppeteer);
after(async () => {
  await browser.close();
  await server.close();
  await fullServer.close();
});

const kSlowNetwork = { download: 400000 / 8, upload: 400000 / 8, latency: 400 };

// A first visit (in a context of its own: nothing kept from another) on its way over the
// slow network, its keys' buttons parsed and the program not yet started; the page notes
// each draw the program publishes, in order.
async function startLoading() {
  const context = await browser.createBrowserContext();
  after(() => context.close());
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  after(() => assert.deepEqual(page.errors, [], "script errors on the page"));
  await page.setViewport({ width: 1280, height: 800 });
  await page.emulateNetworkConditions(kSlowNetwork);
  await page.evaluateOnNewDocument(() => {
    window.draws = [];
    document.addEventListener("trebolix-draw", ({ detail }) => {
      window.draws.push(detail.screen + (detail.quick ? ` ${detail.quick.key}` : ""));
    });
  });
  // Its failure, if it fails.
  const loaded = page.goto(server.url, { timeout: 60000 }).then(() => null, (error) => error);
  await page.waitForSelector("#keys button", { timeout: 30000 });
  return { page, loaded };
}

// The program has not started: still loading, and its status saying so.
async function expectLoading(page) {
  const status = await page.evaluate(() => ({
    program: document.body.dataset.program,
    shown: document.getElementById("status").checkVisibility(),
    text: document.getElementById("status-text").textContent,
  }));
  assert.ok(["loading", "starting"].includes(status.program), `the program is ${status.program}`);
  assert.ok(status.shown, "no loading state shown");
  assert.equal(status.text, "Cargando Trebolix…");
}

test("keys typed and tapped while the page loads act in order once the program starts", async () => {
  const { page, loaded } = await startLoading();
  await expectLoading(page);
  await page.keyboard.press("t");
  await page.keyboard.press("a");
  await page.click('#keys button[data-code="KeyV"]');
  await page.keyboard.press("4");
  await page.click('#keys button[data-code="Digit8"]');
  await expectLoading(page);
  sendProgram();
  await waitForProgram(page, "waiting");
  assert.equal(await loaded, null, "the page did not load");
  await expectScreen(page, whole, "main", "8");
  assert.deepEqual(await page.evaluate(() => window.draws),
                   ["main", "main T", "help", "main", "main 4", "main 8"]);
  assert.equal(await page.evaluate(() => document.getElementById("status").checkVisibility()), false,
               "the loading state stays");
});

test("of the keys typed while the page loads, fifteen are kept, as the key queue holds", async () => {
  const { page, loaded } = await startLoading();
  for (let i = 0; i < 15; ++i) {
    await page.keyboard.press("5");
  }
  await page.keyboard.press("a");  // the sixteenth: lost
  await expectLoading(page);
  sendProgram();
  await waitForProgram(page, "waiting");
  assert.equal(await loaded, null, "the page did not load");
  await expectScreen(page, whole, "main", "5");
  const draws = await page.evaluate(() => window.draws);
  assert.deepEqual(draws, ["main", ...Array(15).fill("main 5")]);
});

test("the sheet while the program's code loads: Anotar has nothing yet, the sheet needs only its own code", async () => {
  const { page, loaded } = await startLoading();
  await waitForProgram(page, "starting");  // the page's scripts run; the program's code waits
  await page.click("#note-bet");
  const note = (id) => page.evaluate((which) => document.getElementById(which).textContent, id);
  assert.match(await note("sheet-note"), /Aún no hay números/);
  // The sheet asks for its code, which comes over the slow network; a choice of columns
  // made meanwhile waits for it, and the choice shown stays the sheet's.
  await page.click("#show-sheet");
  assert.match(await note("sheet-dialog-note"), /cargando/);
  assert.equal(await page.evaluate(() => document.querySelector("#sheet-paper svg")), null);
  await page.click("#sheet-columns input[value='14']");
  assert.equal(await page.evaluate(() => document.querySelector("#sheet-columns input:checked").value), "8");
  await page.waitForFunction(() => document.querySelector("#sheet-paper svg title")?.textContent ===
                                   "Plantilla Bonoloto: 14 apuestas", { timeout: 30000 });
  assert.equal(await note("sheet-dialog-note"), "Plantilla de 14 apuestas.");
  assert.equal(await page.evaluate(() => document.querySelector("#sheet-columns input:checked").value), "14");
  await page.click("#sheet-close");
  await expectLoading(page);
  sendProgram();
  await waitForProgram(page, "waiting");
  assert.equal(await loaded, null, "the page did not load");
});

// A visit in a context of its own, at the full speed of the machine, with the page's
// script errors noted; `beforePage`, when given, runs in the page before its own scripts.
async function openInContext(url, beforePage = null) {
  const context = await browser.createBrowserContext();
  after(() => context.close());
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.setViewport({ width: 1280, height: 800 });
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("DOMContentLoaded", () => {
      window.programWhenParsed = document.body.dataset.program;
    });
  });
  if (beforePage) {
    await page.evaluateOnNewDocument(beforePage);
  }
  const loaded = page.goto(url).then(() => null, (error) => error);
  return { page, loaded };
}

test("the program waits with its main screen before the page is parsed to its end", async () => {
  const { page, loaded } = await openInContext(fullServer.url);
  await waitForProgram(page, "waiting");
  assert.equal(await loaded, null, "the page did not load");
  assert.equal(await page.evaluate(() => window.programWhenParsed), "waiting");
  await expectScreen(page, whole, "main");
  assert.deepEqual(page.errors, [], "script errors on the page");
});

// The page turns the program's code back into bytes with the browser's base64 decoder
// where there is one, and byte by byte where there is none (Chrome before 140, Firefox
// before 133, Safari before 18.2).
test("a browser without Uint8Array.fromBase64 starts the program from the same code", async () => {
  const { page, loaded } = await openInContext(fullServer.url, () => {
    delete Uint8Array.fromBase64;
  });
  await waitForProgram(page, "waiting");
  assert.equal(await loaded, null, "the page did not load");
  assert.equal(await page.evaluate(() => typeof Uint8Array.fromBase64), "undefined");
  await expectScreen(page, whole, "main");
  assert.deepEqual(page.errors, [], "script errors on the page");
});

test("a page that ends before the program's code says that the program could not start", async () => {
  const cutServer = await serve(webDir, (part) => (part === kProgramCode
    ? Promise.reject(new Error("the page is cut short")) : Promise.resolve()));
  after(() => cutServer.close());
  const { page } = await openInContext(cutServer.url);
  await waitForProgram(page, "unavailable");
  const status = await page.evaluate(() => ({
    text: document.getElementById("status-text").textContent,
    keys: document.getElementById("keys").checkVisibility(),
  }));
  assert.match(status.text, /^Trebolix no ha podido arrancar\. Compruebe la conexión a Internet/);
  assert.equal(status.keys, false, "the program's keys stay on a page that cannot run it");
});
