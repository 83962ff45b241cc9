// Takes the README's pictures of the web page in Chromium: the page at 1280 x 800 and on
// a phone of 360 x 740 CSS pixels (two device pixels to one), upright and on its side,
// each with the main screen as the program shows it at start-up and a quick draw of F;
// and the sheet at 1280 x 800, with two of the program's draws copied to it by Anotar.
// Usage: node tests/web/screenshots.mjs OUTPUT-DIRECTORY   (TREBOLIX_WEB_DIR: the build)
import path from "node:path";

import { launchBrowser, openProgram, requireBrowserTesting, serve, waitForScreen, webDir,
         whole } from "./harness.mjs";
import { drawUntil, namesANumberTwice, sheetNote } from "./sheet_reading.mjs";

const output = process.argv[2] ?? "docs";
const puppeteer = await requireBrowserTesting();
const server = await serve(webDir);
const browser = await launchBrowser(puppeteer);
const shots = [
  ["web-page.png", { width: 1280, height: 800 }],
  ["web-phone.png", { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ["web-phone-landscape.png", { width: 740, height: 360, deviceScaleFactor: 2, isMobile: true,
                                hasTouch: true }],
];
try {
  for (const [name, viewport] of shots) {
    const page = await openProgram(browser, server.url, viewport);
    await page.keyboard.press("f");
    const verdict = await waitForScreen(page, whole, "main", "f");
    if (!verdict.ok) {
      throw new Error(`${name}: ${verdict.why}`);
    }
    await page.screenshot({ path: path.join(output, name) });
    console.log(`${path.join(output, name)}: tramos ${verdict.tramos}, rangos ${verdict.rangos}`);
    await page.close();
  }
  const page = await openProgram(browser, server.url, { width: 1280, height: 800 });
  for (let column = 1; column <= 2; ++column) {
    await drawUntil(page, "Space", (draw) => !namesANumberTwice(draw), 40);
    await page.click("#note-bet");
    const said = await sheetNote(page);
    if (!said.includes(`columna ${column}`)) {
      throw new Error(`Anotar: ${said}`);
    }
  }
  await page.click("#show-sheet");
  const name = path.join(output, "web-sheet.png");
  await page.screenshot({ path: name });
  console.log(`${name}: the sheet with two bets`);
} finally {
  await browser.close();
  await server.close();
}
