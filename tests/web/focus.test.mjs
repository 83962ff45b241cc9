// The keyboard's focus: the picture takes it and shows it in a frame outside the picture;
// Tab and Shift+Tab move it as on any page, through every on-screen key, each with a
// name; and a focused on-screen key is pressed by Enter or Space, as a button is.
import assert from "node:assert/strict";
import { test } from "node:test";

import { decodePng } from "./png.mjs";
import { expectScreen, press, programSession, whole } from "./harness.mjs";

const page = await programSession({ width: 1280, height: 800 });

const focused = () => page.evaluate(() => {
  const element = document.activeElement;
  return element.id || element.textContent.trim() || element.tagName;
});

const kKeyNames = ["Espacio: seis tramos nuevos", "Enter: rangos nuevos", "T: un número del 1 al 10",
                   "F: un número del 1 al 49", "4: un número del 1 al 4", "5: un número del 1 al 5",
                   "8: un número del 1 al 6", "A: ayuda", "V: volver de la ayuda", "S: salir",
                   "Modo de pantalla (Alt+Enter)", "Pantalla completa",
                   "Anotar: la apuesta en la plantilla", "Plantilla: ver, imprimir o borrar"];

test("the focused picture shows its focus around the picture, which stays exact", async () => {
  await page.focus("#stage");
  assert.equal(await focused(), "stage");
  await expectScreen(page, whole, "main");
  // The frame between the stage's edge and the picture's area shows the focus, all round.
  const { clip, area } = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return { clip: box("stage"), area: box("picture-area") };
  });
  const shot = decodePng(Buffer.from(await page.screenshot({ type: "png", clip,
                                                             captureBeyondViewport: false })));
  const colour = (x, y) => [...shot.rgb.subarray((y * shot.width + x) * 3, (y * shot.width + x) * 3 + 3)];
  const middleX = Math.floor(shot.width / 2);
  const middleY = Math.floor(shot.height / 2);
  const frame = area.left - clip.left;
  assert.ok(frame >= 3, `a frame of ${frame} px`);
  for (const [x, y] of [[middleX, 1], [middleX, shot.height - 2], [1, middleY], [shot.width - 2, middleY]]) {
    assert.deepEqual(colour(x, y), [255, 255, 85], `no focus shown at ${x}, ${y}`);
  }
  // Without the focus, the frame is black.
  await page.evaluate(() => document.activeElement.blur());
  const plain = decodePng(Buffer.from(await page.screenshot({ type: "png", clip,
                                                              captureBeyondViewport: false })));
  assert.deepEqual([...plain.rgb.subarray((1 * plain.width + middleX) * 3, (1 * plain.width + middleX) * 3 + 3)],
                   [0, 0, 0]);
});

test("Tab leaves the picture for each on-screen key in turn, and Shift+Tab comes back", async () => {
  const start = await expectScreen(page, whole, "main");
  await page.focus("#stage");
  const visited = [];
  for (let step = 0; step < kKeyNames.length; ++step) {
    await press(page, "Tab");
    visited.push(await page.evaluate(() => document.activeElement.getAttribute("aria-label")));
  }
  assert.deepEqual(visited, kKeyNames);
  for (let step = 0; step < kKeyNames.length; ++step) {
    await press(page, "Tab", ["Shift"]);
  }
  assert.equal(await focused(), "stage");
  // Tab is the browser's: the program saw nothing.
  const after = await expectScreen(page, whole, "main");
  assert.deepEqual([after.tramos, after.rangos], [start.tramos, start.rangos]);
});

test("every on-screen key is in the keyboard's order and has a name", async () => {
  const keys = await page.evaluate(() => [...document.querySelectorAll("#keys button")].map((button) => {
    button.focus();
    return { focusable: document.activeElement === button && button.tabIndex === 0 };
  }));
  assert.deepEqual(keys.map((key) => key.focusable), kKeyNames.map(() => true));
  // The names a screen reader gives them.
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const buttons = [];
  const walk = (node) => {
    if (node.role === "button") {
      buttons.push(node.name);
    }
    (node.children ?? []).forEach(walk);
  };
  walk(tree);
  assert.deepEqual(buttons, kKeyNames);
});

test("Enter and Space press the focused on-screen key, not the program's Enter and Space", async () => {
  await page.evaluate(() => document.activeElement.blur());  // Space for the program
  await press(page, "Space");
  const start = await expectScreen(page, whole, "main");
  const focusKey = (name) => page.evaluate((label) => {
    document.querySelector(`#keys button[aria-label="${label}"]`).focus();
  }, name);
  await focusKey("T: un número del 1 al 10");
  await press(page, "Enter");
  const quick = await expectScreen(page, whole, "main", "T");
  assert.deepEqual([quick.tramos, quick.rangos], [start.tramos, start.rangos], "Enter drew rangos");
  await focusKey("A: ayuda");
  await press(page, "Space");
  await expectScreen(page, whole, "help");
  await focusKey("V: volver de la ayuda");
  await press(page, "Enter");
  const back = await expectScreen(page, whole, "main");
  assert.deepEqual([back.tramos, back.rangos], [start.tramos, start.rangos], "Space drew tramos");
  // Other keys still reach the program with a key focused.
  await press(page, "4");
  await expectScreen(page, whole, "main", "4");
});
