// The page's screens, read back as the browser shows them: the main screen at start-up,
// filling the page at once; Space, Enter and the quick draws; the help screen; and an idle page that runs
// nothing while it waits for a key.
import assert from "node:assert/strict";
import { test } from "node:test";

import { expectScreen, press, programSession, whole } from "./harness.mjs";

const page = await programSession({ width: 1280, height: 860 }, [1280, 800]);

const mainScreen = (quickKey = "") => expectScreen(page, whole, "main", quickKey);

test("the main screen fills the picture's area at once, stretched", async () => {
  const boxes = await page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    };
    return { area: box("picture-area"), canvas: box("screen") };
  });
  assert.deepEqual(boxes.canvas, boxes.area, "the picture does not cover its area");
  await mainScreen();
});

test("Space draws six new pairs", async () => {
  const start = await mainScreen();
  let changed = false;
  for (let round = 1; round <= 3; ++round) {
    // A quick-draw line first: its going away shows that the screen was built anew.
    await press(page, "4");
    await mainScreen("4");
    await press(page, "Space");
    const next = await mainScreen();
    changed ||= JSON.stringify([next.tramos, next.rangos]) !== JSON.stringify([start.tramos, start.rangos]);
  }
  assert.ok(changed, `three Space presses all showed tramos ${start.tramos}, rangos ${start.rangos}`);
});

test("Enter keeps the tramos and draws new rangos", async () => {
  const start = await mainScreen();
  let rangosChanged = false;
  for (let round = 1; round <= 3; ++round) {
    await press(page, "5");
    await mainScreen("5");
    await press(page, "Enter");
    const next = await mainScreen();
    assert.deepEqual(next.tramos, start.tramos, "Enter changed the tramos");
    rangosChanged ||= JSON.stringify(next.rangos) !== JSON.stringify(start.rangos);
  }
  assert.ok(rangosChanged, `three Enter presses all kept the rangos ${start.rangos}`);
});

test("each quick-draw key shows its number on row 16 and leaves the rest", async () => {
  const start = await mainScreen();
  // Each line differs in its captions from the one before: a key that does nothing
  // cannot pass for one that drew.
  for (const key of ["T", "4", "t", "5", "F", "8", "f"]) {
    await press(page, key);
    const seen = await mainScreen(key);
    assert.deepEqual([seen.tramos, seen.rangos], [start.tramos, start.rangos], `key ${key}`);
  }
});

test("the help screen ignores other keys and V returns to the same draw", async () => {
  await press(page, "Space");  // a main screen without a quick-draw line
  const start = await mainScreen();
  await press(page, "a");
  await expectScreen(page, whole, "help");
  for (const key of ["Space", "Enter", "t", "s", "A"]) {
    await press(page, key);
    await expectScreen(page, whole, "help");
  }
  await press(page, "V");
  const back = await mainScreen();
  assert.deepEqual([back.tramos, back.rangos], [start.tramos, start.rangos]);
});

test("a page that waits for a key schedules nothing: no timer, no frame callback", async () => {
  await mainScreen();
  const scheduled = await page.evaluate(async () => {
    const counts = { setTimeout: 0, setInterval: 0, requestAnimationFrame: 0, queueMicrotask: 0 };
    const originals = {};
    for (const name of Object.keys(counts)) {
      originals[name] = window[name];
      window[name] = function (...args) {
        ++counts[name];
        return originals[name].apply(this, args);
      };
    }
    // Two idle seconds.
    await new Promise((resolve) => originals.setTimeout.call(window, resolve, 2000));
    for (const name of Object.keys(counts)) {
      window[name] = originals[name];
    }
    return { counts, state: document.body.dataset.program };
  });
  assert.equal(scheduled.state, "waiting");
  assert.deepEqual(scheduled.counts, { setTimeout: 0, setInterval: 0, requestAnimationFrame: 0,
                                       queueMicrotask: 0 });
  // And a key still wakes it.
  await press(page, "8");
  await mainScreen("8");
});
