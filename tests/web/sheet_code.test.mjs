// The sheet's code, a module the page loads once the program's first screen is up: the
// first screen never waits for it; Anotar pressed before it has come says so and notes the
// draw it was pressed on once the code is there; a load that fails says why, and the next
// use of the sheet tries again.
import assert from "node:assert/strict";
import { after, test } from "node:test";

import { expectScreen, kLimitMs, launchBrowser, openProgram, requireBrowserTesting, serve,
         webDir, whole } from "./harness.mjs";
import { drawUntil, keptBets, namedNumbers, namesANumberTwice, readSheet,
         sheetNote } from "./sheet_reading.mjs";

const kSheetCode = "/sheet-code.js";

// The server answers for the sheet's code as the test says: "hold" keeps each request
// (the page's, the service worker's) until the next "send" or "fail", "fail" answers with
// an error (503), "send" with the file.
let sheetCodeAnswer = "send";
const held = [];
const asked = [];
const server = await serve(webDir, (name) => {
  asked.push(name);
  if (name !== kSheetCode || sheetCodeAnswer === "send") {
    return Promise.resolve();
  }
  if (sheetCodeAnswer === "fail") {
    return Promise.reject(new Error("the sheet's code is refused"));
  }
  return new Promise((resolve, reject) => {
    held.push((answer) => (answer === "send" ? resolve() : reject(new Error("refused"))));
  });
});
const puppeteer = await requireBrowserTesting();
const browser = await launchBrowser(puppeteer);
after(async () => {
  await browser.close();
  await server.close();
});

function answerSheetCode(answer) {
  sheetCodeAnswer = answer;
  for (const answerOne of held.splice(0)) {
    answerOne(answer);
  }
}

// A first visit in a context of its own (nothing kept from another), up to the program's
// first wait; a new draw of six different numbers on it.
async function visitWithDraw() {
  const context = await browser.createBrowserContext();
  after(() => context.close());
  const page = await openProgram(context, server.url, { width: 1280, height: 800 });
  after(() => assert.deepEqual(page.errors, [], "script errors on the page"));
  await drawUntil(page, "Space", (draw) => !namesANumberTwice(draw), 40);
  return { page, seen: await expectScreen(page, whole, "main") };
}

const noteIs = (page, text) => page.waitForFunction(
    (wanted) => document.getElementById("sheet-note").textContent === wanted,
    { timeout: 30000 }, text);

test("the first screen comes without the sheet's code, and Anotar waits for it", async () => {
  answerSheetCode("hold");
  asked.length = 0;
  // The program shows its screens and draws while the sheet's code waits at the server,
  // which the page asks for unbidden, once the first screen is up.
  const { page, seen } = await visitWithDraw();
  for (let waited = 0; !asked.includes(kSheetCode); waited += 50) {
    assert.ok(waited < kLimitMs, "the page never asked for the sheet's code");
    await new Promise((resolve) => setTimeout(resolve, 50));
  }

  await page.click("#note-bet");
  assert.equal(await sheetNote(page), "La plantilla aún se está cargando.");
  // A new draw meanwhile: the bet noted is the one shown when Anotar was pressed.
  await page.keyboard.press("Enter");
  answerSheetCode("send");
  await noteIs(page, "Anotada en la columna 1.");
  assert.deepEqual(keptBets(await readSheet(page)), [namedNumbers(seen)]);
  // Anotar waited for the load the page had started: it did not load the code again.
  assert.equal(await page.evaluate(() => document.querySelectorAll("script[src]").length), 1);
});

test("a sheet's code that cannot come says why, and the next Anotar tries again", async () => {
  answerSheetCode("fail");
  const { page, seen } = await visitWithDraw();
  await page.click("#note-bet");
  await noteIs(page, "La plantilla no ha podido cargarse. Compruebe la conexión a Internet y " +
                     "vuelva a intentarlo.");
  answerSheetCode("send");
  await page.click("#note-bet");
  await noteIs(page, "Anotada en la columna 1.");
  assert.deepEqual(keptBets(await readSheet(page)), [namedNumbers(seen)]);
});
