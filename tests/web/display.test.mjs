// Alt+Enter steps the display mode inside the page: stretched (at start), stretched and
// smoothed, square pixels, square pixels smoothed, windowed, and stretched again. In a
// picture area of 1280 x 1000 the stretched picture is 2 x 2.5 and the square one 2 x 2
// between black bars of 100 rows; windowed is 640 x 400 in the middle.
import assert from "node:assert/strict";
import { test } from "node:test";

import { centred, expectScreen, fitted, press, programSession, setArea, waitForScreen,
         whole } from "./harness.mjs";

const page = await programSession({ width: 1280, height: 1060 }, [1280, 1000]);

const square = (width, height) => centred(width, height, 2);
const windowed = (width, height) => centred(width, height, 1);

const shows = (place, screen, quickKey = "") => expectScreen(page, place, screen, quickKey);

const browserFullScreen = () => page.evaluate(() => document.fullscreenElement !== null);

test("Alt+Enter steps through the five modes and back, with the same screen", async () => {
  // Full screen at start fills the page; the browser's own needs a gesture of the player's.
  assert.equal(await browserFullScreen(), false);
  await press(page, "f");
  const start = await shows(whole, "main", "f");
  const steps = [
    ["stretched and smoothed", whole, "smooth"],
    ["square pixels", square, "main"],
    ["square pixels smoothed", square, "smooth"],
    ["windowed", windowed, "main"],
    ["stretched", whole, "main"],
  ];
  for (const [mode, place, screen] of steps) {
    await press(page, "Enter", ["Alt"]);
    const verdict = await waitForScreen(page, place, screen, screen === "main" ? "f" : "");
    assert.ok(verdict.ok, `${mode}: ${verdict.why}`);
    if (screen === "main") {
      const sharp = await waitForScreen(page, place, "sharp");
      assert.ok(sharp.ok, `${mode}: ${sharp.why}`);
      assert.deepEqual([verdict.tramos, verdict.rangos, verdict.quick],
                       [start.tramos, start.rangos, start.quick], `${mode}: Alt+Enter drew`);
    }
    // Alt+Enter from windowed takes the browser's full screen, as the desktop window does;
    // before that, full screen is the page's alone.
    await page.waitForFunction((on) => (document.fullscreenElement !== null) === on,
                               { timeout: 5000 }, mode === "stretched");
  }
});

test("the picture follows the page's size", async () => {
  await setArea(page, 1000, 700);
  await shows(whole, "main", "f");
  // Windowed in an area smaller than 640 x 400: scaled down, proportions kept.
  for (let step = 0; step < 4; ++step) {
    await press(page, "Enter", ["Alt"]);
  }
  await setArea(page, 500, 400);
  await shows(fitted, "sharp");
  await setArea(page, 1280, 1000);
  await shows(windowed, "main", "f");
  await press(page, "Enter", ["Alt"]);
  await shows(whole, "main", "f");
});
