#!/usr/bin/env node
// Fitting the ribbon to the window on a resize, in headless Chromium: the built application with
// a new screenplay, each ribbon tab in turn, the window resized in steps of 40 px from 1920 to
// 920 px wide and back (one resize event each), so that groups fold and unfold on many steps.
// Per resize event: the time spent in the ribbon's ResizeObserver callback (measuring the groups,
// folding or unfolding them and the layout that settles it), and the main thread's script,
// style and layout time for the whole page (Chromium's own counters). Beside them, the same
// resizes with the ribbon collapsed (no panel, nothing to fit): what a resize costs the page
// without the ribbon's fitting. No other program folds ribbon groups in a web page, so there is
// no outside peer.
//
//   node bench/ribbon_fit_bench.mjs [ROUNDS]         (from apps/desktop/ui; default 3)
//
// The ribbon's observer is found by wrapping ResizeObserver before the page starts: the one
// observing the panel is timed. BREVANE_UI_DIST names another build folder than dist/, as for
// the browser tests. Nothing here passes or fails; the target is at most 4 ms per resize event.

import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBenchChromium, openServedPage, percentile } from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const distDir = process.env.BREVANE_UI_DIST ?? join(uiDir, "dist");
const rounds = Number(process.argv[2] ?? 3);
const tabs = ["Home", "View", "Format", "Insert", "Document", "Production"];

// Times the callbacks of the observer that watches the ribbon's panel.
function timeRibbonObserver() {
  const Native = window.ResizeObserver;
  window.__ribbonFit = [];
  window.ResizeObserver = class extends Native {
    constructor(callback) {
      let ribbon = false;
      super((entries, observer) => {
        if (!ribbon) return callback(entries, observer);
        const start = performance.now();
        callback(entries, observer);
        window.__ribbonFit.push(performance.now() - start);
      });
      this.markRibbon = () => (ribbon = true);
    }
    observe(target, options) {
      if (target.classList?.contains("ribbon-panel")) this.markRibbon();
      super.observe(target, options);
    }
  };
}

const widths = [];
for (let width = 1920; width >= 920; width -= 40) widths.push(width);
const steps = [...widths, ...widths.slice(1, -1).reverse()];

async function pageMetrics(client) {
  const { metrics } = await client.send("Performance.getMetrics");
  const value = (name) => metrics.find((metric) => metric.name === name)?.value ?? 0;
  return (value("ScriptDuration") + value("RecalcStyleDuration") + value("LayoutDuration")) * 1000;
}

/** Resizes through `steps` `rounds` times on each tab; the figures per resize event. */
async function resizes(page, client, collapsed) {
  const frames = () =>
    page.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
    );
  const fit = [];
  const whole = [];
  const folding = [];
  for (const tab of tabs) {
    await page.getByRole("tab", { name: tab }).click();
    if (collapsed) await page.getByRole("button", { name: "Collapse ribbon" }).click();
    for (let round = 0; round < rounds; round += 1) {
      for (const width of steps) {
        const before = await page.evaluate(() => {
          window.__ribbonFit.length = 0;
          return document.querySelectorAll("[data-folded]").length;
        });
        const start = await pageMetrics(client);
        await page.setViewportSize({ width, height: 900 });
        await frames();
        const end = await pageMetrics(client);
        const { spent, after } = await page.evaluate(() => ({
          spent: window.__ribbonFit.reduce((sum, ms) => sum + ms, 0),
          after: document.querySelectorAll("[data-folded]").length,
        }));
        fit.push(spent);
        // The counters include the two evaluate calls around the resize.
        whole.push(end - start);
        if (after !== before) folding.push(spent);
      }
    }
  }
  return { fit, whole, folding };
}

const ms = (value) => `${value.toFixed(2)} ms`;
const summary = (values) =>
  `median ${ms(percentile(values, 0.5))}, p95 ${ms(percentile(values, 0.95))}, max ${ms(Math.max(...values))}`;

const browser = await launchBenchChromium();
try {
  const results = {};
  for (const collapsed of [false, true]) {
    const page = await openServedPage(browser, {
      dir: distDir,
      options: { viewport: { width: 1920, height: 900 } },
      init: [timeRibbonObserver],
    });
    const client = await page.context().newCDPSession(page);
    await client.send("Performance.enable");
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.locator(".ProseMirror").click();
    await page.keyboard.type("INT. HOUSE - DAY");
    results[collapsed ? "collapsed" : "fitted"] = await resizes(page, client, collapsed);
    await page.context().close();
  }
  const { fitted, collapsed } = results;
  console.log(
    `ribbon fit: ${fitted.fit.length} resize events over ${tabs.length} tabs, ` +
      `${fitted.folding.length} of them folding or unfolding groups`,
  );
  console.log(`  ribbon's fitting per resize event:     ${summary(fitted.fit)}   (target ≤ 4 ms)`);
  console.log(`    on the events that fold or unfold:   ${summary(fitted.folding)}`);
  console.log(`  page script+style+layout, ribbon shown: ${summary(fitted.whole)}`);
  console.log(
    `  page script+style+layout, ribbon collapsed (nothing to fit): ${summary(collapsed.whole)}`,
  );
} finally {
  await browser.close();
}
