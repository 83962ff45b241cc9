// The draw as text beside the picture: after start-up, Space, Enter and each quick draw
// it names the pairs that the picture shows (read back from it), the number each names
// and the quick number, in live regions a screen reader announces; the help and exit
// screens say so. The page keeps what the program published (Module.trebolixPage.shownDraw)
// for what else it shows.
import assert from "node:assert/strict";
import { test } from "node:test";

import { expectScreen, press, programSession, whole } from "./harness.mjs";

const page = await programSession({ width: 1280, height: 800 });

// The text as a reader gets it: "Tramo 3, rango 2: número 12" a line.
async function readText() {
  const { pairs, quick, note, live } = await page.evaluate(() => ({
    pairs: [...document.querySelectorAll("#pairs li")].map((item) => item.textContent),
    quick: document.getElementById("quick").textContent,
    note: document.getElementById("draw-note").textContent,
    live: ["pairs", "quick", "draw-note"].map((id) => document.getElementById(id).getAttribute("aria-live")),
  }));
  assert.deepEqual(live, ["polite", "polite", "polite"], "not live regions");
  const read = pairs.map((line) => {
    const found = line.match(/^Tramo (\d+), rango (\d+): número (\d+)$/);
    assert.ok(found, `a line that reads "${line}"`);
    return found.slice(1).map(Number);
  });
  return { read, quick, note };
}

// The text must name the pairs that the picture shows, with the number each names, and
// the quick number of `quickKey` (of range `highest`) when there is one.
async function expectTextOfPicture(quickKey = "", highest = 0) {
  const seen = await expectScreen(page, whole, "main", quickKey);
  const text = await readText();
  assert.deepEqual(text.read, seen.tramos.map((tramo, i) => {
    const rango = seen.rangos[i];
    return [tramo, rango, (tramo - 1) * 5 + rango];
  }));
  assert.equal(text.quick, quickKey
    ? `Número rápido (${quickKey.toUpperCase()}), del 1 al ${highest}: ${seen.quick}` : "");
  assert.equal(text.note, "");
  // And what the program published, as the page keeps it for what else it shows.
  const shown = await page.evaluate(() => Module.trebolixPage.shownDraw);
  assert.deepEqual(shown, {
    screen: "main",
    pairs: text.read.map(([tramo, rango, number]) => ({ tramo, rango, number })),
    quick: quickKey ? { key: quickKey.toUpperCase(), highest, number: seen.quick } : null,
  });
  return seen;
}

test("after start-up, Space, Enter and the quick draws the text names what the picture shows", async () => {
  await expectTextOfPicture();
  await press(page, "Space");
  await expectTextOfPicture();
  await press(page, "Enter");
  await expectTextOfPicture();
  for (const [key, highest] of [["t", 10], ["F", 49], ["4", 4], ["5", 5], ["8", 6]]) {
    await press(page, key);
    await expectTextOfPicture(key, highest);
  }
  // A new draw takes the quick number away.
  await press(page, "Enter");
  await expectTextOfPicture();
});

test("the help and exit screens say so, and the last draw stays listed", async () => {
  const before = await expectTextOfPicture();
  await press(page, "a");
  await expectScreen(page, whole, "help");
  let text = await readText();
  assert.match(text.note, /Ayuda.*V vuelve/);
  assert.deepEqual(await page.evaluate(() => Module.trebolixPage.shownDraw),
                   { screen: "help", pairs: [], quick: null });
  assert.deepEqual(text.read.map(([tramo]) => tramo), before.tramos);
  await press(page, "v");
  await expectTextOfPicture();
  await press(page, "s");
  await expectScreen(page, whole, "exit");
  text = await readText();
  assert.match(text.note, /pulse una tecla/);
  assert.deepEqual(text.read.map(([tramo]) => tramo), before.tramos);
});
