// The sheet's store in the browser, damaged or edited by hand: the page still works, and
// the sheet shows the stored bets that the program's rule accepts, in their order, and
// nothing else. Where the browser keeps nothing, the sheet lasts as long as the page.
import assert from "node:assert/strict";
import { test } from "node:test";

import { expectScreen, openProgram, programSession, waitForProgram, whole } from "./harness.mjs";
import { drawUntil, keptBets, kStoreName, namedNumbers, namesANumberTwice, readSheet,
         sheetCodeLoaded, sheetNote, storedText } from "./sheet_reading.mjs";

const page = await programSession({ width: 1280, height: 800 });

// The stored pairs of a bet that circles `numbers`.
const stored = (...numbers) => numbers.map((n) => [Math.floor((n - 1) / 5) + 1, (n - 1) % 5 + 1]);
const first = [1, 7, 13, 19, 25, 49];
const second = [2, 8, 14, 20, 26, 46];

async function loadStore(text) {
  await page.evaluate((name, value) => localStorage.setItem(name, value), kStoreName, text);
  await page.reload();
  await waitForProgram(page, "waiting");
}

test("a damaged store shows only the bets the program's rule accepts", async () => {
  const cases = [
    ["not JSON", "{\"columns\":14,\"bets\":[", 8, []],
    ["a list", "[1,2,3]", 8, []],
    ["null", "null", 8, []],
    ["a text", "\"plantilla\"", 8, []],
    ["columns as text, bets not a list",
     JSON.stringify({ columns: "14", bets: { 0: stored(...first) } }), 8, []],
    ["a count of columns the page never stores", JSON.stringify({ columns: 9, bets: [stored(...first)] }),
     8, [first]],
    ["markup in place of numbers", JSON.stringify({ columns: "<b id=injected>14</b>", bets: [
      [["<img id=injected src=x onerror=window.injected=1>", 1], [1, 2], [2, 2], [3, 3], [4, 4], [5, 5]],
      stored(...first),
    ] }), 8, [first]],
    // Fourteen at most are read: the page never stores more.
    ["impossible bets between two good ones", JSON.stringify({ columns: 14, bets: [
      stored(...first),
      stored(12, 12, 13, 14, 15, 16),                     // a number twice
      [[10, 5], [1, 1], [2, 2], [3, 3], [4, 4], [5, 5]],  // rango 5 of tramo 10
      [[0, 1], [1, 1], [2, 2], [3, 3], [4, 4], [5, 5]],   // tramo 0
      [[11, 1], [1, 1], [2, 2], [3, 3], [4, 4], [5, 5]],  // tramo 11
      [[1.5, 1], [1, 2], [2, 2], [3, 3], [4, 4], [5, 5]],
      [["1", "1"], [1, 2], [2, 2], [3, 3], [4, 4], [5, 5]],
      [[4294967297, 1], [1, 2], [2, 2], [3, 3], [4, 4], [5, 5]],  // 1 in 32 bits
      [[-1, 1], [1, 2], [2, 2], [3, 3], [4, 4], [5, 5]],
      stored(1, 2, 3, 4, 5),                               // five pairs
      stored(1, 2, 3, 4, 5, 6, 7),                         // seven
      null,
      stored(...second),
    ] }), 14, [first, second]],
    ["more bets than the sheet holds", JSON.stringify({ columns: 8, bets: Array(20).fill(stored(...second)) }),
     8, Array(8).fill(second)],
    ["more bets than the larger sheet holds",
     JSON.stringify({ columns: 14, bets: Array(20).fill(stored(...second)) }), 14, Array(14).fill(second)],
  ];
  for (const [name, text, columns, kept] of cases) {
    await loadStore(text);
    const sheet = await readSheet(page);
    assert.deepEqual([sheet.columns, sheet.choice, keptBets(sheet)], [columns, columns, kept], name);
    assert.deepEqual(page.errors, [], `${name}: script errors`);
    assert.deepEqual(await page.evaluate(() => [document.getElementById("injected"), window.injected ?? null]),
                     [null, null], `${name}: the store's markup is on the page`);
  }
});

test("after a damaged store, Anotar writes a sound one", async () => {
  await loadStore("{\"columns\":");
  await drawUntil(page, "Space", (draw) => !namesANumberTwice(draw), 40);
  const seen = await expectScreen(page, whole, "main");
  await sheetCodeLoaded(page);
  await page.click("#note-bet");
  assert.match(await sheetNote(page), /columna 1\b/);
  const written = JSON.parse(await storedText(page));
  assert.deepEqual(written, { columns: 8, bets: [seen.tramos.map((tramo, i) => [tramo, seen.rangos[i]])] });
  assert.deepEqual(keptBets(await readSheet(page)), [namedNumbers(seen)]);
});

test("where the browser refuses to keep anything, the sheet lasts as long as the page", async () => {
  const refusing = await openProgram(page.browser(), page.url(), { width: 1280, height: 800 },
                                     () => {
    // As a browser that keeps no site data: reading or writing the store fails.
    for (const name of ["getItem", "setItem"]) {
      Storage.prototype[name] = () => {
        throw new DOMException("The site's data is blocked", "SecurityError");
      };
    }
  });
  await drawUntil(refusing, "Space", (draw) => !namesANumberTwice(draw), 40);
  const seen = await expectScreen(refusing, whole, "main");
  await sheetCodeLoaded(refusing);
  await refusing.click("#note-bet");
  assert.match(await sheetNote(refusing), /columna 1\b.*no la guarda/);
  assert.deepEqual(keptBets(await readSheet(refusing)), [namedNumbers(seen)]);
  assert.deepEqual(refusing.errors, []);
  await refusing.close();
});
