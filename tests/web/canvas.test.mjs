// The picture without WebGL (Chromium started with --disable-webgl), through a canvas
// context that the browser loses and restores, and what the page says where it cannot
// run: no canvas to draw on, no WebAssembly, no JavaScript.
import assert from "node:assert/strict";
import { after, test } from "node:test";

import { expectScreen, fitted, press, programSession, waitForProgram, whole } from "./harness.mjs";

const page = await programSession({ width: 1280, height: 800 }, [1000, 640], ["--disable-webgl"]);
const mainScreen = (quickKey = "") => expectScreen(page, whole, "main", quickKey);

test("with WebGL disabled the page draws its screens in every mode and the keys act", async () => {
  assert.equal(await page.evaluate(() => document.createElement("canvas").getContext("webgl")), null,
               "this browser has WebGL");
  await mainScreen();
  await press(page, "5");
  await mainScreen("5");
  await press(page, "Space");
  await mainScreen();
  await press(page, "Enter", ["Alt"]);
  await expectScreen(page, whole, "smooth");
  await press(page, "Enter", ["Alt"]);
  await expectScreen(page, fitted, "main");
  for (let step = 0; step < 3; ++step) {
    await press(page, "Enter", ["Alt"]);
  }
  await mainScreen();
});

// Chromium draws a 2D canvas on the CPU when it has no GPU, as here, and then never loses
// its context; so the test does what the browser does when it does lose one: drawing
// draws nothing until the context is back, which is blank, and then it says so.
test("a canvas whose context is lost and restored shows the screen again, whole; keys act meanwhile", async () => {
  await press(page, "Space");
  const start = await mainScreen();
  await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    canvas.getContext("2d").putImageData = () => {};
    canvas.dispatchEvent(new Event("contextlost", { cancelable: true }));
  });
  await press(page, "4");
  await press(page, "Enter");
  await press(page, "t");
  await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d");
    delete context.putImageData;
    context.reset();
    canvas.dispatchEvent(new Event("contextrestored"));
  });
  const restored = await mainScreen("t");
  assert.deepEqual(restored.tramos, start.tramos, "the keys typed meanwhile did not act");
});

// A page of its own, in a fresh context, prepared by `setUp` before its first script.
async function openUnable(setUp) {
  const context = await page.browser().createBrowserContext();
  after(() => context.close());
  const other = await context.newPage();
  await other.setViewport({ width: 1280, height: 800 });
  await setUp(other);
  await other.goto(page.url());
  return other;
}

const visible = (where, selector) => where.evaluate(
    (s) => [...document.querySelectorAll(s)].some((e) => e.checkVisibility()), selector);

test("without a canvas to draw on, or WebAssembly, the page says why in Spanish, and shows no keys", async () => {
  const cases = [
    ["no canvas", () => { HTMLCanvasElement.prototype.getContext = () => null; },
     /no deja a la página dibujar.*otro navegador/],
    ["no WebAssembly", () => { delete window.WebAssembly; }, /no ejecuta WebAssembly.*otro/],
  ];
  for (const [name, withhold, why] of cases) {
    const unable = await openUnable((other) => other.evaluateOnNewDocument(withhold));
    await waitForProgram(unable, "unavailable");
    const said = await unable.evaluate(() => document.getElementById("status-text").textContent);
    assert.match(said, why, name);
    assert.ok(await visible(unable, "#status-text"), `${name}: the message is hidden`);
    assert.equal(await visible(unable, "#keys button"), false, `${name}: keys shown`);
    assert.equal(await visible(unable, "progress"), false, `${name}: still loading`);
  }
});

test("without JavaScript the page says it needs it, and shows no keys", async () => {
  const unable = await openUnable((other) => other.setJavaScriptEnabled(false));
  const said = await unable.evaluate(() => [...document.querySelectorAll(".problem")]
      .filter((e) => e.checkVisibility()).map((e) => e.textContent));
  assert.equal(said.length, 1);
  assert.match(said[0], /necesita JavaScript/);
  assert.equal(await visible(unable, "#keys button"), false, "keys shown");
  assert.equal(await visible(unable, "#status"), false, "a loading state with nothing loading");
});
