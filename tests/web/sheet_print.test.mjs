// Printing: what the page prints is the sheet alone, whatever the page shows, filling one
// legal page. Seen with the print media emulated, and in the browser's own print to PDF
// (read by poppler's pdfinfo and pdftotext); "Imprimir" starts the browser's print.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";

import { programSession, waitForProgram } from "./harness.mjs";
import { drawUntil, namesANumberTwice, sheetCodeLoaded, sheetNote } from "./sheet_reading.mjs";

const page = await programSession({ width: 1280, height: 800 });

// What shows with the print media emulated: every element with a box of its own, outside
// the sheet's SVG, that neither is nor holds the SVG; and the SVG's box.
async function shownInPrint() {
  await page.emulateMediaType("print");
  const seen = await page.evaluate(() => {
    const svg = document.querySelector("#sheet-paper svg");
    const shown = (element) => element.checkVisibility() &&
        element.getBoundingClientRect().width * element.getBoundingClientRect().height > 0;
    return {
      others: [...document.body.querySelectorAll("*")]
          .filter((element) => !svg?.contains(element) && !element.contains(svg) && shown(element))
          .map((element) => element.id || element.tagName),
      svg: svg && shown(svg) ? svg.getBoundingClientRect().toJSON() : null,
      width: document.documentElement.clientWidth,
    };
  });
  await page.emulateMediaType(null);
  return seen;
}

// The page as the browser prints it, to PDF: pdfinfo's lines and pdftotext's words.
function printToPdf(pdf) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trebolix-print-"));
  try {
    const file = path.join(folder, "page.pdf");
    fs.writeFileSync(file, pdf);
    const run = (tool, ...args) => {
      const done = spawnSync(tool, [...args, file, ...(tool === "pdftotext" ? ["-"] : [])],
                             { encoding: "utf8" });
      assert.equal(done.status, 0, `${tool}: ${done.error ?? done.stderr}`);
      return done.stdout;
    };
    return { info: run("pdfinfo"), text: run("pdftotext", "-layout") };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test("print emulation shows the sheet alone, across the page, open or from the page", async () => {
  await drawUntil(page, "Space", (draw) => !namesANumberTwice(draw), 40);
  await sheetCodeLoaded(page);
  await page.click("#note-bet");
  assert.match(await sheetNote(page), /columna 1\b/);
  await page.click("#show-sheet");
  const seen = await shownInPrint();
  assert.deepEqual(seen.others, [], "more than the sheet prints");
  assert.ok(seen.svg, "the sheet does not print");
  assert.deepEqual([seen.svg.left, seen.svg.top, seen.svg.width], [0, 0, seen.width]);
  await page.click("#sheet-close");
  // Closed, the sheet still is what prints.
  assert.deepEqual((await shownInPrint()).others, []);
});

test("the browser's print is one legal page with the sheet and nothing of the program", async () => {
  // A fresh page, where the sheet was never opened: the print itself draws it.
  await page.reload();
  await waitForProgram(page, "waiting");
  await sheetCodeLoaded(page);
  const { info, text } = printToPdf(await page.pdf({ preferCSSPageSize: true }));
  assert.match(info, /^Pages:\s+1$/m);
  assert.match(info, /^Page size:\s+612 x 1008 pts/m, "not a legal page");
  assert.match(text, /Plantilla Bonoloto\s+8 apuestas/);
  const numbers = text.match(/\b\d+\b/g).map(Number);
  for (let number = 1; number <= 49; ++number) {
    assert.ok(numbers.filter((n) => n === number).length >= 8, `${number} not in every column`);
  }
  for (const word of ["Su apuesta", "Anotar", "Espacio", "Cargando"]) {
    assert.ok(!text.includes(word), `"${word}" printed`);
  }
});

test("Imprimir starts the browser's print", async () => {
  // Last: a headless browser's print never ends, and the page prints nothing more.
  await page.evaluate(() => {
    window.printing = [];
    addEventListener("beforeprint", () => {
      window.printing.push(document.querySelectorAll("#sheet-paper circle[data-numero]").length);
    });
  });
  await page.click("#show-sheet");
  await page.click("#sheet-print");
  await page.waitForFunction(() => window.printing.length > 0, { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.printing), [6]);
});
