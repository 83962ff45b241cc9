// The sheet on the page: "Anotar" copies the draw the picture shows into the first free
// column and circles its numbers; the sheet keeps its bets over a reload; a draw that
// names a number twice, the help screen, the exit message, the end and a full sheet are
// refused with a message and nothing changed; 8 or 14 columns; "Borrar" asks first. The
// sheet never reaches the program: its screen and its wait stay as they were.
import assert from "node:assert/strict";
import { test } from "node:test";

import { expectScreen, kLimitMs, press, programSession, waitForProgram, whole } from "./harness.mjs";
import { drawUntil, keptBets, namedNumbers, namesANumberTwice, readSheet, repeatsATramo,
         sheetNote, storedText } from "./sheet_reading.mjs";

const page = await programSession({ width: 1280, height: 800 });

// A new draw whose six numbers differ, as the picture shows it.
async function drawSixNumbers() {
  await drawUntil(page, "Space", (draw) => !namesANumberTwice(draw), 40);
  return expectScreen(page, whole, "main");
}

// "Anotar", which must leave the program's screen (`before`, with the line of `quickKey`)
// and its wait as they were; returns the message.
async function noteBet(before, quickKey = "") {
  await page.click("#note-bet");
  const after = await expectScreen(page, whole, "main", quickKey);
  assert.deepEqual([after.tramos, after.rangos], [before.tramos, before.rangos],
                   "the screen changed");
  assert.equal(await page.evaluate(() => document.body.dataset.program), "waiting");
  return sheetNote(page);
}

// "Anotar" refused: the message must match `why`, and the sheet and its store are as
// they were.
async function expectRefused(why) {
  const sheet = await readSheet(page);
  const stored = await storedText(page);
  await page.click("#note-bet");
  assert.match(await sheetNote(page), why);
  assert.deepEqual(await readSheet(page), sheet, "the sheet changed");
  assert.equal(await storedText(page), stored, "the store changed");
}

test("Anotar circles the numbers the picture shows, each draw in the next column, kept over a reload", async () => {
  const empty = await readSheet(page);
  assert.equal(empty.title, "Plantilla Bonoloto: 8 apuestas");
  assert.deepEqual([empty.columns, keptBets(empty)], [8, []]);
  // Shown across the page's width, beside the dialog's own scroll bar.
  await page.click("#show-sheet");
  const [dialogWidth, insideWidth, sheetWidth] = await page.evaluate(() => [
    document.getElementById("sheet").getBoundingClientRect().width,
    document.getElementById("sheet").clientWidth,
    document.querySelector("#sheet-paper svg").getBoundingClientRect().width]);
  assert.equal(dialogWidth, 1280);
  assert.ok(insideWidth > 1280 - 24, `the scroll bar takes ${1280 - insideWidth} px`);
  assert.equal(sheetWidth, insideWidth, "the sheet is not at the page's width");
  // Closed, it leaves the focus on none of its controls, where the next Space would go.
  assert.equal(await page.evaluate(() => {
    document.getElementById("sheet-close").focus();
    document.getElementById("sheet-close").click();
    return document.getElementById("sheet").contains(document.activeElement);
  }), false);

  const first = await drawSixNumbers();
  assert.match(await noteBet(first), /columna 1\b/);
  const second = await drawSixNumbers();
  await press(page, "t");  // a quick number beside the pairs changes nothing of them
  const withQuick = await expectScreen(page, whole, "main", "t");
  assert.match(await noteBet(withQuick, "t"), /columna 2\b/);
  const expected = [namedNumbers(first), namedNumbers(second)];
  assert.deepEqual(keptBets(await readSheet(page)), expected);

  await page.reload();
  await waitForProgram(page, "waiting");
  assert.deepEqual(keptBets(await readSheet(page)), expected, "the reload lost the bets");
});

test("a draw that names one number twice is refused", async () => {
  // Repeated tramos first, then new rangos until two of them are equal too, as the help
  // screen tells the player to avoid.
  await drawUntil(page, "Space", repeatsATramo, 40);
  await drawUntil(page, "Enter", namesANumberTwice, 200);
  const seen = await expectScreen(page, whole, "main");
  const numbers = namedNumbers(seen);
  assert.ok(new Set(numbers).size < 6, `the picture shows ${numbers}`);
  await expectRefused(/dos veces.*Enter/);
});

test("the help screen, the exit message and the end refuse; the sheet stays after the end", async () => {
  const kept = keptBets(await readSheet(page));
  await press(page, "a");
  await expectScreen(page, whole, "help");
  await expectRefused(/ayuda/);
  await press(page, "v");
  await expectScreen(page, whole, "main");
  await press(page, "s");
  await expectScreen(page, whole, "exit");
  await expectRefused(/terminando/);
  await press(page, "x");
  await waitForProgram(page, "ended");
  const shownKeys = await page.evaluate(() => [...document.querySelectorAll("#keys button")]
      .filter((button) => button.checkVisibility()).map((button) => button.textContent));
  assert.deepEqual(shownKeys, ["Anotar", "Plantilla"]);
  await expectRefused(/ha terminado/);
  assert.deepEqual(keptBets(await readSheet(page)), kept);
  await page.click("#start-again");
  await waitForProgram(page, "waiting");
});

test("8 or 14 columns: a full sheet refuses, 14 takes more, and 8 no longer fits them", async () => {
  const draw = await drawSixNumbers();
  let sheet = await readSheet(page);
  for (let column = keptBets(sheet).length + 1; column <= 8; ++column) {
    assert.match(await noteBet(draw), new RegExp(`columna ${column}\\b`));
  }
  await expectRefused(/llena/);

  await page.click("#show-sheet");
  await page.click("#sheet-columns input[value='14']");
  sheet = await readSheet(page);
  assert.deepEqual([sheet.title, sheet.columns, sheet.choice], ["Plantilla Bonoloto: 14 apuestas", 14, 14]);
  assert.equal(keptBets(sheet).length, 8);
  await page.click("#sheet-close");
  assert.match(await noteBet(draw), /columna 9\b/);

  await page.click("#show-sheet");
  await page.click("#sheet-columns input[value='8']");
  assert.match(await sheetNote(page), /9 apuestas/);
  sheet = await readSheet(page);
  assert.deepEqual([sheet.columns, sheet.choice, keptBets(sheet).length], [14, 14, 9]);
  await page.click("#sheet-close");
  assert.equal(JSON.parse(await storedText(page)).columns, 14);
});

test("Borrar asks first, and clears the sheet only when told to", async () => {
  const before = await readSheet(page);
  const question = () => page.evaluate(() => {
    const dialog = document.getElementById("clear-question");
    return dialog.open ? dialog.textContent.replace(/\s+/g, " ").trim() : null;
  });
  await page.click("#show-sheet");
  await page.click("#sheet-clear");
  assert.match(await question(), /¿Borrar las 9 apuestas anotadas\?/);
  // The safe answer has the focus: Enter keeps the bets.
  await press(page, "Enter");
  assert.equal(await question(), null);
  assert.deepEqual(await readSheet(page), before);
  // Escape keeps them too, and closes the question alone.
  await page.click("#sheet-clear");
  await press(page, "Escape");
  assert.equal(await question(), null);
  assert.equal(await page.evaluate(() => document.getElementById("sheet").open), true);
  assert.deepEqual(await readSheet(page), before);

  await page.click("#sheet-clear");
  await page.click("#clear-question button[value='clear']");
  // The sheet is cleared when the question has closed, which the browser says in a task
  // of its own after the click.
  await page.waitForFunction(() => [...document.querySelectorAll(".sheet-note")]
      .some((note) => note.textContent !== ""), { timeout: kLimitMs });
  assert.match(await sheetNote(page), /borrada/);
  const cleared = await readSheet(page);
  assert.deepEqual([cleared.columns, keptBets(cleared)], [14, []]);
  await page.click("#sheet-close");
  await page.reload();
  await waitForProgram(page, "waiting");
  const reloaded = await readSheet(page);
  assert.deepEqual([reloaded.columns, keptBets(reloaded)], [14, []]);
  // Nothing to clear: no question.
  await page.click("#show-sheet");
  await page.click("#sheet-clear");
  assert.equal(await question(), null);
  assert.match(await sheetNote(page), /No hay apuestas/);
  await page.click("#sheet-close");
});

test("by keyboard: Tab reaches Anotar and Plantilla, the sheet keeps the keys, Escape leaves it", async () => {
  const start = await drawSixNumbers();
  await page.focus("#full-screen");
  await press(page, "Tab");
  await press(page, "Enter");
  assert.match(await sheetNote(page), /columna 1\b/);
  await press(page, "Tab");
  await press(page, "Enter");
  assert.equal(await page.evaluate(() => document.getElementById("sheet").open), true);
  // What a screen reader finds in it: the sheet's title and description, and the controls
  // by name.
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const found = [];
  const walk = (node) => {
    found.push(`${node.role}: ${node.name}`);
    (node.children ?? []).forEach(walk);
  };
  walk(tree);
  for (const wanted of [/^dialog: Plantilla$/, /^image: Plantilla Bonoloto: 14 apuestas Hoja para anotar 14 apuestas .*Apuesta 1: tramo/,
                        /^radio: 8$/, /^radio: 14$/, /^button: Imprimir$/, /^button: Borrar$/,
                        /^button: Cerrar$/]) {
    assert.ok(found.some((line) => wanted.test(line)), `nothing reads ${wanted}: ${found.join("; ")}`);
  }
  // Keys typed over the sheet are the page's, not the program's: the sheet itself has the
  // focus, and Space scrolls it.
  assert.equal(await page.evaluate(() => document.activeElement.id), "sheet");
  for (const key of ["Space", "s", "a", "Enter"]) {
    await press(page, key);
  }
  // The browser scrolls smoothly: the sheet has moved once the scroll begins.
  await page.waitForFunction(() => document.getElementById("sheet").scrollTop > 0,
                             { timeout: kLimitMs })
      .catch(() => assert.fail("Space did not scroll the sheet"));
  await press(page, "Escape");
  assert.deepEqual(await page.evaluate(() => [document.getElementById("sheet").open,
                                              document.activeElement.id]),
                   [false, "show-sheet"]);
  const after = await expectScreen(page, whole, "main");
  assert.deepEqual([after.tramos, after.rangos], [start.tramos, start.rangos]);
});
