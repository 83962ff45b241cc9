// The program's clock on the page: the time of day its random source starts from is the
// browser's local time, in the browser's time zone. In time zones far to either side of
// the machine's, the first draw the page publishes is one that a run of the program
// started in the window around the page's opening draws, and none started an hour off
// does (web_draw_check, by the program's own random source and draws).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { after, test } from "node:test";

import { siteSession, waitForProgram } from "./harness.mjs";

const drawCheck = process.env.TREBOLIX_DRAW_CHECK ?? "build/dev/tests/web/web_draw_check";
const kHour = 3600000;
const kDay = 24 * kHour;

const { server, browser } = await siteSession();

// Whether a run started between `first` and `last` (ms of the local day) draws `pairs`.
function drawnInWindow(first, last, pairs) {
  const args = [first, last, ...pairs.flatMap(({ tramo, rango }) => [tramo, rango])];
  const run = spawnSync(drawCheck, args.map((value) => String(((value % kDay) + kDay) % kDay)),
                        { encoding: "utf-8" });
  assert.ok(run.status === 0 || run.status === 1, `web_draw_check: ${run.stderr}${run.error ?? ""}`);
  return run.status === 0;
}

for (const zone of ["Pacific/Kiritimati", "Pacific/Pago_Pago"]) {  // UTC+14, UTC-11
  test(`in ${zone}, the first draw is one of a run started at the browser's local time`, async () => {
    const context = await browser.createBrowserContext();
    after(() => context.close());
    const page = await context.newPage();
    await page.emulateTimezone(zone);
    // Local time from the zone's offset to UTC: read otherwise than the program reads it.
    await page.evaluateOnNewDocument(() => {
      window.localMillisecondOfDay = () =>
        (((Date.now() - new Date().getTimezoneOffset() * 60000) % 86400000) + 86400000) % 86400000;
      window.openedAt = window.localMillisecondOfDay();
    });
    await page.goto(server.url);
    await waitForProgram(page, "waiting");
    const seen = await page.evaluate(() => ({
      first: window.openedAt,
      last: window.localMillisecondOfDay(),
      offset: new Date().getTimezoneOffset(),
      pairs: Module.trebolixPage.shownDraw.pairs,
    }));
    assert.notEqual(seen.offset, new Date().getTimezoneOffset(), "the zone is the machine's own");
    assert.equal(seen.pairs.length, 6);
    assert.ok(drawnInWindow(seen.first, seen.last, seen.pairs),
              `no run started between ${seen.first} and ${seen.last} draws ${JSON.stringify(seen.pairs)}`);
    assert.ok(!drawnInWindow(seen.first + kHour, seen.last + kHour, seen.pairs),
              "a run started an hour later draws the same: the check tells nothing");
  });
}
