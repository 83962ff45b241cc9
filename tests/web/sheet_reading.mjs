// What the sheet's browser tests share: the sheet read back from the page (the program's
// SVG: its columns and the numbers circled in each), the store as the browser keeps it,
// the message the page says, and draws asked of the program until one is as wanted.
import assert from "node:assert/strict";

import { kLimitMs, press } from "./harness.mjs";

export const kStoreName = "trebolix-plantilla";

// The sheet as "Plantilla" shows it: its title, the count of columns, the numbers circled
// in each column (sorted), and the count chosen. Opens the sheet and closes it again,
// unless it was open.
export async function readSheet(page) {
  await sheetCodeLoaded(page);
  const wasOpen = await page.evaluate(() => document.getElementById("sheet").open);
  if (!wasOpen) {
    await page.click("#show-sheet");
  }
  const sheet = await page.evaluate(() => {
    const svg = document.querySelector("#sheet-paper svg");
    const columns = [...svg.querySelectorAll("g.columna")];
    return {
      title: svg.querySelector("title").textContent,
      columns: columns.length,
      numbered: columns.map((column) => Number(column.dataset.apuesta)),
      circled: columns.map((column) => [...column.querySelectorAll("circle[data-numero]")]
          .map((circle) => Number(circle.dataset.numero)).sort((a, b) => a - b)),
      choice: Number(document.querySelector("#sheet-columns input:checked").value),
    };
  });
  if (!wasOpen) {
    await page.click("#sheet-close");
  }
  assert.deepEqual(sheet.numbered, Array.from({ length: sheet.columns }, (_, i) => i + 1),
                   "the columns are not numbered in order");
  return sheet;
}

// The circled numbers of the sheet's first columns, one list each; the rest must be empty.
export function keptBets(sheet) {
  const kept = sheet.circled.filter((numbers) => numbers.length > 0);
  assert.deepEqual(sheet.circled.slice(kept.length), Array(sheet.columns - kept.length).fill([]),
                   "a free column before a kept bet");
  return kept;
}

export const storedText = (page) => page.evaluate((name) => localStorage.getItem(name), kStoreName);

// Once the sheet's code, which the page loads after the program's first screen, has come
// (asked for now if it was not yet): the sheet's actions then take effect at once.
export async function sheetCodeLoaded(page) {
  await page.evaluate(() => Module.trebolixSheet.loadCode().then(() => null));
}

// The message the page shows and says of the sheet (one live region at a time has one).
export async function sheetNote(page) {
  const notes = await page.evaluate(() => [...document.querySelectorAll(".sheet-note")]
      .map((note) => ({ text: note.textContent, role: note.getAttribute("role"),
                        shown: note.checkVisibility() }))
      .filter((note) => note.text !== ""));
  assert.equal(notes.length, 1, `messages: ${JSON.stringify(notes)}`);
  assert.equal(notes[0].role, "status", "the message is not in a live region");
  assert.ok(notes[0].shown, `the message "${notes[0].text}" is not shown`);
  return notes[0].text;
}

// The numbers that the screen's pairs name, as read from the picture, sorted.
export const namedNumbers = (seen) => seen.tramos.map((tramo, i) => (tramo - 1) * 5 + seen.rangos[i])
    .sort((a, b) => a - b);

const repeats = (numbers) => new Set(numbers).size < numbers.length;
export const namesANumberTwice = (draw) => repeats(draw.pairs.map((pair) => pair.number));
export const repeatsATramo = (draw) => repeats(draw.pairs.map((pair) => pair.tramo));

// Presses `key` until the draw the program publishes is `wanted`, at most `most` times;
// returns that draw.
export async function drawUntil(page, key, wanted, most) {
  for (let pressed = 0; pressed < most; ++pressed) {
    await page.evaluate(() => {
      window.drawBefore = Module.trebolixPage.shownDraw;
    });
    await press(page, key);
    await page.waitForFunction(() => Module.trebolixPage.shownDraw !== window.drawBefore &&
                                     document.body.dataset.program === "waiting",
                               { timeout: kLimitMs });
    const draw = await page.evaluate(() => Module.trebolixPage.shownDraw);
    if (wanted(draw)) {
      return draw;
    }
  }
  assert.fail(`${most} presses of ${key} and no draw as wanted`);
}
