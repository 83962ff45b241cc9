// Lighthouse (the version pinned in package.json) on the site as scripts/serve-web.sh
// serves it (compressed), in headless Chromium with the switches the tests use, for the
// mobile profile (Lighthouse's default: a mid-range phone on a slow network, simulated)
// and the desktop one. Each profile runs `runs` times, each in a fresh browser; prints a
// Markdown table of the median scores and metrics, each run's scores, and the audits that
// fell short in any run.
//
// Usage: node bench/web/lighthouse.mjs [--runs N]

import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";

import { launchBrowser, requireBrowserTesting, startServedSite } from "../../tests/web/harness.mjs";

const options = process.argv.slice(2);
const runs = Number(options[options.indexOf("--runs") + 1] ?? 3) || 3;
const kCategories = ["performance", "accessibility", "best-practices", "seo"];
const kMetrics = [["first-contentful-paint", "FCP (ms)"], ["largest-contentful-paint", "LCP (ms)"],
                  ["total-blocking-time", "TBT (ms)"], ["cumulative-layout-shift", "CLS"],
                  ["speed-index", "Speed Index (ms)"]];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function audit(puppeteer, url, config) {
  const browser = await launchBrowser(puppeteer);
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const { lhr } = await lighthouse(url, { port, output: "json", logLevel: "error",
                                            onlyCategories: kCategories }, config);
    if (lhr.runtimeError) {
      throw new Error(`Lighthouse: ${lhr.runtimeError.message}`);
    }
    return lhr;
  } finally {
    await browser.close();
  }
}

const puppeteer = await requireBrowserTesting();
const server = await startServedSite();
const profiles = [["mobile", undefined], ["desktop", desktopConfig]];
const results = Object.fromEntries(profiles.map(([name]) => [name, []]));
try {
  // The profiles take turns, so that a busy spell of the shared machine falls on both.
  for (let run = 0; run < runs; ++run) {
    for (const [name, config] of profiles) {
      results[name].push(await audit(puppeteer, server.url, config));
    }
  }
} finally {
  server.stop();
}

const score = (lhr, category) => Math.round(100 * lhr.categories[category].score);
const version = results.mobile[0].lighthouseVersion;
console.log(`Lighthouse ${version}, medians of ${runs} runs a profile, on the site as ` +
            "scripts/serve-web.sh serves it.\n");
console.log(`| profile | ${kCategories.join(" | ")} | ${kMetrics.map(([, label]) => label).join(" | ")} |`);
console.log(`|---|${kCategories.map(() => "---:").join("|")}|${kMetrics.map(() => "---:").join("|")}|`);
for (const [name] of profiles) {
  const scores = kCategories.map((category) => median(results[name].map((lhr) => score(lhr, category))));
  const metrics = kMetrics.map(([id]) => median(results[name].map((lhr) => lhr.audits[id].numericValue)));
  const shown = metrics.map((value, i) => (kMetrics[i][0] === "cumulative-layout-shift"
    ? value.toFixed(3) : value.toFixed(0)));
  console.log(`| ${name} | ${scores.join(" | ")} | ${shown.join(" | ")} |`);
}
const mobileMedians = kCategories.map((category) => median(results.mobile.map((lhr) => score(lhr, category))));
console.log(`\nTarget: each of the four at least 95 on the mobile profile: ` +
            `${mobileMedians.every((value) => value >= 95) ? "met" : "missed"}.`);
console.log("\nEach run (performance, accessibility, best practices, SEO):\n");
for (const [name] of profiles) {
  console.log(`- ${name}: ${results[name].map((lhr) => `[${kCategories.map((c) => score(lhr, c)).join(", ")}]`).join(" ")}`);
}
// The scored audits short of full marks in any run, and why, once each.
const short = new Map();
for (const [name] of profiles) {
  for (const lhr of results[name]) {
    for (const category of kCategories) {
      for (const { id, weight } of lhr.categories[category].auditRefs) {
        const found = lhr.audits[id];
        if (weight > 0 && found.score !== null && found.score < 1) {
          const key = `${name}: ${found.title}`;
          short.set(key, `${key} (${found.displayValue || `score ${found.score}`})`);
        }
      }
    }
  }
}
console.log("\nScored audits short of full marks in some run:\n");
console.log(short.size === 0 ? "- none" : [...short.values()].map((line) => `- ${line}`).join("\n"));
