// Where things stand on the screens people use: a phone in portrait and in landscape, a
// tablet and a desktop. The picture is as large as the page allows and exact at the
// device's own resolution, the draw's text is large and whole, the on-screen keys are
// large enough to tap and cover nothing, and nothing scrolls or moves once shown. A
// change of pixel density alone shows the picture exact at the new density.
import assert from "node:assert/strict";
import { after, test } from "node:test";

import { expectScreen, openProgram, siteSession, whole } from "./harness.mjs";

const { server, browser } = await siteSession();

const phone = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const phoneOnItsSide = { ...phone, width: 740, height: 360 };

// The page's boxes, in CSS pixels.
function measure(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
               height: r.height };
    };
    const byId = (id) => box(document.getElementById(id));
    return {
      viewport: { width: window.innerWidth, height: window.innerHeight },
      scrolls: document.documentElement.scrollWidth > window.innerWidth ||
               document.documentElement.scrollHeight > window.innerHeight,
      stage: byId("stage"),
      area: byId("picture-area"),
      canvas: byId("screen"),
      draw: byId("draw"),
      keysBar: byId("keys"),
      pairs: [...document.querySelectorAll("#pairs li")].map(box),
      quick: byId("quick"),
      note: byId("sheet-note"),
      pairsFontSize: parseFloat(getComputedStyle(document.getElementById("pairs")).fontSize),
      keys: [...document.querySelectorAll("#keys button")].map((b) => ({
        label: b.textContent.trim() || b.getAttribute("aria-label"),
        fits: b.scrollWidth <= b.clientWidth,
        ...box(b) })),
    };
  });
}

// What every layout keeps: no scrolling, the stage at the page's top-left corner with the
// picture over its whole area, the keys in the page and clear of everything above them,
// each large enough to tap and its name whole, and the six pairs, the quick number and
// the sheet's message whole in the draw's box.
function checkCommon(layout) {
  assert.equal(layout.scrolls, false, "the page scrolls");
  assert.deepEqual([layout.stage.left, layout.stage.top], [0, 0], "the stage is not at the corner");
  // The page places the picture on the area's whole pixels.
  const { left, top, width, height } = layout.area;
  assert.deepEqual([layout.canvas.left, layout.canvas.top, layout.canvas.width, layout.canvas.height],
                   [left, top, Math.floor(width), Math.floor(height)],
                   "the stretched picture does not fill its area");
  for (const key of layout.keys) {
    assert.ok(key.width >= 44 && key.height >= 44, `key ${key.label} is ${key.width} x ${key.height}`);
    assert.ok(key.left >= 0 && key.right <= layout.viewport.width &&
              key.bottom <= layout.viewport.height, `key ${key.label} is off the page`);
    assert.ok(key.top >= layout.stage.bottom && key.top >= layout.draw.bottom,
              `key ${key.label} covers the picture or the draw`);
    assert.ok(key.fits, `the name of key ${key.label} does not fit`);
  }
  assert.equal(layout.pairs.length, 6);
  assert.ok(layout.note.height > 0, "no message of the sheet");
  assert.ok(layout.note.top >= layout.pairs.at(-1).bottom, "the sheet's message covers the pairs");
  for (const pair of [...layout.pairs, layout.quick, layout.note]) {
    assert.ok(pair.top >= layout.draw.top && pair.bottom <= layout.draw.bottom,
              "the draw's text does not fit its box");
  }
}

async function openAt(viewport) {
  const page = await openProgram(browser, server.url, viewport);
  after(() => assert.deepEqual(page.errors, [], "script errors on the page"));
  await page.keyboard.press("f");  // a quick-draw line too, which the text must hold
  await expectScreen(page, whole, "main", "f");
  await page.click("#note-bet");  // and the sheet's message, whatever it says
  return page;
}

test("a phone in portrait: the picture across the width in its proportions, large text under it", async () => {
  const layout = await measure(await openAt(phone));
  checkCommon(layout);
  assert.equal(layout.stage.width, 360);
  assert.equal(layout.area.width / layout.area.height, 1.6, "the picture is not in proportion");
  assert.ok(layout.draw.top >= layout.stage.bottom, "the draw's text is not under the picture");
  assert.ok(layout.pairsFontSize >= 26, `the pairs are in ${layout.pairsFontSize} px type`);
  // The picture and the text take what the keys leave.
  assert.equal(layout.draw.bottom, layout.keysBar.top);
});

test("a phone on its side: one row of keys, the sheet's with them, and the text beside the picture", async () => {
  const page = await openAt(phoneOnItsSide);
  const layout = await measure(page);
  checkCommon(layout);
  assert.equal(new Set(layout.keys.map((key) => key.top)).size, 1, "the keys take more than one row");
  assert.ok(layout.keysBar.height <= 0.2 * layout.viewport.height,
            `the keys take ${layout.keysBar.height} of ${layout.viewport.height} px`);
  assert.ok(layout.draw.left >= layout.stage.right, "the draw's text is not beside the picture");
  assert.equal(layout.stage.bottom, layout.keysBar.top, "the picture does not take the height");
  assert.equal(layout.stage.right, layout.draw.left);
  assert.deepEqual(layout.keys.slice(-2).map((key) => key.label), ["Anotar", "Plantilla"]);
});

test("a tablet and a desktop: the picture beside or above the text, keys in one row", async () => {
  for (const viewport of [{ width: 768, height: 1024, isMobile: true, hasTouch: true },
                          { width: 1024, height: 768, isMobile: true, hasTouch: true },
                          { width: 1280, height: 800 }]) {
    const layout = await measure(await openAt(viewport));
    checkCommon(layout);
    assert.equal(new Set(layout.keys.map((key) => key.top)).size, 1,
                 `${viewport.width} x ${viewport.height}: the keys take more than one row`);
    const beside = layout.draw.left >= layout.stage.right;
    const under = layout.draw.top >= layout.stage.bottom;
    assert.ok(beside !== under, `${viewport.width} x ${viewport.height}: where is the text?`);
    // The picture takes every pixel the text and the keys leave.
    assert.equal(beside ? layout.stage.right : layout.stage.width,
                 beside ? layout.draw.left : layout.viewport.width);
  }
});

test("a change of pixel density alone shows the picture exact at the new density", async () => {
  const page = await openAt({ width: 1000, height: 700, deviceScaleFactor: 1 });
  const before = await measure(page);
  for (const deviceScaleFactor of [2, 3, 1.5, 1]) {
    await page.setViewport({ width: 1000, height: 700, deviceScaleFactor });
    await page.waitForFunction((r) => window.devicePixelRatio === r, {}, deviceScaleFactor);
    assert.deepEqual((await measure(page)).canvas, before.canvas, `at ${deviceScaleFactor}`);
    await expectScreen(page, whole, "main", "f");
  }
});

test("nothing moves on the page while it loads and shows its first screen", async () => {
  // Three first visits each (nothing cached): what moves may move on one load and not
  // the next.
  for (const viewport of [phone, phone, phone, ...Array(3).fill({ width: 1350, height: 940 })]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(() => {
      window.shifts = [];
      new PerformanceObserver((entries) => {
        for (const shift of entries.getEntries()) {
          window.shifts.push(shift.sources.map((source) => source.node?.id ?? "?").join(", "));
        }
      }).observe({ type: "layout-shift", buffered: true });
    });
    await page.goto(server.url);
    await expectScreen(page, whole, "main");
    assert.deepEqual(await page.evaluate(() => window.shifts), [],
                     `${viewport.width} x ${viewport.height}: what moved`);
    await context.close();
  }
});
