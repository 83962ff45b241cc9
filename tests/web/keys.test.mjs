// Keys in the browser: the page keeps from the browser the keys it takes, Ctrl and Alt
// turn command letters into keys that command nothing, and the key queue holds 15.
import assert from "node:assert/strict";
import { test } from "node:test";

import { expectScreen, press, programSession, whole } from "./harness.mjs";

const page = await programSession({ width: 1280, height: 860 }, [1280, 800]);

const mainScreen = (quickKey = "") => expectScreen(page, whole, "main", quickKey);

test("the keys the page takes are kept from the browser; the browser's own are not", async () => {
  await page.evaluate(() => {
    window.keysSeen = [];
    // Added after the page's own listener, so it sees what that one decided.
    window.addEventListener("keydown", (event) => {
      window.keysSeen.push(`${event.ctrlKey ? "Ctrl+" : ""}${event.key}:${event.defaultPrevented}`);
    });
  });
  const taken = [["Space"], ["ArrowDown"], ["PageDown"], ["End"], ["Backspace"], ["Escape"],
                 ["p", ["Control"]], ["s", ["Control"]], ["f", ["Control"]],
                 ["Delete", ["Control"]], ["[", ["Control"]]];
  const left = [["F11"], ["F12"], ["1", ["Control"]], ["Shift"], ["Tab"]];
  for (const [key, modifiers] of [...taken, ...left]) {
    await press(page, key, modifiers);
  }
  // Tab moved the focus: give it back to the page.
  const seen = await page.evaluate(() => {
    document.activeElement?.blur();
    return window.keysSeen.filter((k) => !k.endsWith("Control:false"));
  });
  assert.deepEqual(seen, [
    " :true", "ArrowDown:true", "PageDown:true", "End:true", "Backspace:true", "Escape:true",
    "Ctrl+p:true", "Ctrl+s:true", "Ctrl+f:true", "Ctrl+Delete:true", "Ctrl+[:true",
    "F11:false", "F12:false", "Ctrl+1:false", "Shift:false", "Tab:false",
  ]);
  // None of them was a command: the screen is the one before, with a fresh draw from Space.
  await mainScreen();
});

test("Ctrl and Alt make the command letters and digits command nothing", async () => {
  await press(page, "Space");
  const start = await mainScreen();
  const chords = [["s", ["Control"]], ["s", ["Alt"]], ["t", ["Control"]], ["t", ["Alt"]],
                  ["a", ["Alt"]], ["a", ["Control"]], ["4", ["Control"]], ["4", ["Alt"]],
                  ["Space", ["Alt"]], ["Enter", ["Control"]]];
  for (const [key, modifiers] of chords) {
    await press(page, key, modifiers);
    const seen = await mainScreen();
    assert.deepEqual([seen.tramos, seen.rangos], [start.tramos, start.rangos],
                     `${modifiers.join("+")}+${key} acted`);
  }
  // The same keys alone still act.
  await press(page, "t");
  await mainScreen("t");
});

// Keys dispatched in one task all reach the queue before the program runs again.
async function typeAtOnce(keys) {
  await page.evaluate((presses) => {
    for (const [code, key] of presses) {
      window.dispatchEvent(new KeyboardEvent("keydown", { code, key, cancelable: true }));
    }
  }, keys);
}

test("the key queue holds 15 keys and drops the 16th", async () => {
  await press(page, "Space");
  await mainScreen();
  // Fifteen quick draws, then A: A is the sixteenth and is lost.
  await typeAtOnce([...Array(15).fill(["Digit8", "8"]), ["KeyA", "a"]]);
  await mainScreen("8");
  // Fourteen, then A: A is the fifteenth and shows the help screen.
  await typeAtOnce([...Array(14).fill(["Digit5", "5"]), ["KeyA", "a"]]);
  const help = await expectScreen(page, whole, "help");
  await press(page, "v");
  await mainScreen();
});
