// The on-screen keys, tapped on a phone (360 x 740 CSS pixels, three device pixels to
// one): each tap feeds the key queue as the key on a keyboard does, to the end, and the
// full-screen key takes the browser's full screen. (layout.test.mjs has where they stand.)
import assert from "node:assert/strict";
import { test } from "node:test";

import { expectScreen, fitted, programSession, waitForProgram, whole } from "./harness.mjs";

const page = await programSession({ width: 360, height: 740, deviceScaleFactor: 3,
                                   isMobile: true, hasTouch: true });

async function tap(label) {
  const named = `normalize-space(.)="${label}" or @aria-label="${label}"`;
  const button = await page.$(`xpath/.//nav[@id="keys"]/button[${named}]`);
  assert.ok(button, `no on-screen key ${label}`);
  const box = await button.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

const shows = (screen, quickKey = "") => expectScreen(page, whole, screen, quickKey);

test("the full-screen key takes the browser's full screen and gives it back", async () => {
  const fullScreen = (on) => page.waitForFunction((want) => (document.fullscreenElement !== null) === want,
                                                  { timeout: 5000 }, on);
  await fullScreen(false);
  await tap("Pantalla completa");
  await fullScreen(true);
  await tap("Pantalla completa");
  await fullScreen(false);
});

test("each on-screen key acts as its key on a keyboard", async () => {
  await shows("main");
  await tap("Espacio");
  const start = await shows("main");
  for (const key of ["T", "4", "F", "5", "8"]) {
    await tap(key);
    const seen = await shows("main", key);
    assert.deepEqual([seen.tramos, seen.rangos], [start.tramos, start.rangos], `key ${key}`);
  }
  await tap("Enter");
  const redrawn = await shows("main");
  assert.deepEqual(redrawn.tramos, start.tramos, "Enter changed the tramos");
  await tap("A");
  await shows("help");
  await tap("Espacio");
  await shows("help");
  await tap("V");
  const back = await shows("main");
  assert.deepEqual([back.tramos, back.rangos], [redrawn.tramos, redrawn.rangos]);
  // Modo steps the display mode as Alt+Enter does: twice from stretched is square pixels,
  // the picture across the width; three more times is stretched again.
  await tap("Modo");
  await tap("Modo");
  await expectScreen(page, fitted, "main");
  for (let step = 0; step < 3; ++step) {
    await tap("Modo");
  }
  await shows("main");
  await tap("S");
  await shows("exit");
  await tap("T");
  await waitForProgram(page, "ended");
});
