// The end: S shows the exit message and the end prompt; only a key pressed after the
// prompt ends the program, and the page then says so and offers to start it again.
import assert from "node:assert/strict";
import { test } from "node:test";

import { expectScreen, press, programSession, waitForProgram, whole } from "./harness.mjs";

const page = await programSession({ width: 1280, height: 860 }, [1280, 800]);

const state = () => page.evaluate(() => document.body.dataset.program);

test("S then a key ends the program, and the page offers to start it again", async () => {
  await press(page, "5");
  const start = await expectScreen(page, whole, "main", "5");

  // S and another key in one go: the second is already waiting when the prompt shows,
  // so it is discarded and the program waits for a new one.
  await page.evaluate(() => {
    for (const [code, key] of [["KeyS", "S"], ["KeyX", "x"]]) {
      window.dispatchEvent(new KeyboardEvent("keydown", { code, key, cancelable: true }));
    }
  });
  const exit = await expectScreen(page, whole, "exit", "5");
  assert.deepEqual([exit.tramos, exit.rangos], [start.tramos, start.rangos]);
  assert.equal(await state(), "waiting", "a key typed before the prompt ended the program");

  await press(page, "ArrowLeft");  // any key, even one without a character
  await waitForProgram(page, "ended");
  const shown = await page.evaluate(() => ({
    message: document.getElementById("ended").innerText,
    visible: [...document.body.children].filter((e) => e.checkVisibility?.() ?? e.offsetParent)
        .map((e) => e.id).filter(Boolean),
    keys: [...document.querySelectorAll("#keys button")].filter((e) => e.checkVisibility())
        .map((e) => e.textContent),
  }));
  assert.match(shown.message, /El programa ha terminado/);
  // The sheet's keys stay (sheet.test.mjs); the program's go with the picture.
  assert.deepEqual(shown.visible, ["keys", "ended"], "the picture is still shown");
  assert.deepEqual(shown.keys, ["Anotar", "Plantilla"], "the program's keys are still shown");

  // Keys after the end reach nothing and break nothing.
  await press(page, "Space");
  assert.equal(await state(), "ended");

  await page.click("#start-again");
  await waitForProgram(page, "waiting");
  const again = await expectScreen(page, whole, "main");
});

// The combinations that store a key end the program at the end prompt; Ctrl+3 stores
// nothing and leaves it waiting. The page was started again by the test above.
test("at the end prompt Ctrl+Delete and Ctrl+[ end the program, Ctrl+3 does not", async () => {
  for (const ending of ["Delete", "["]) {
    await waitForProgram(page, "waiting");
    await press(page, "s");
    await expectScreen(page, whole, "exit");
    await waitForProgram(page, "waiting");
    await press(page, "3", ["Control"]);
    assert.equal(await state(), "waiting", "Ctrl+3 ended the program");
    await press(page, ending, ["Control"]);
    await waitForProgram(page, "ended");
    await page.click("#start-again");
  }
});
