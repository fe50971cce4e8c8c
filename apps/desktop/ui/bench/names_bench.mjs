#!/usr/bin/env node
// The Names Database and the User Guide in headless Chromium:
// - the first load of both name lists (fetch, gunzip, parse), timed on a fresh page each run,
//   beside the platform's own work on the same bytes (fetch, DecompressionStream, String.split);
// - one keystroke in the dialog's search field, timed to the first frame drawn after it (filter,
//   sort and at most 300 rows), and the filter and sort alone, beside a plain Array.filter with
//   String.startsWith over the same names;
// - one User Guide search over all 41 articles.
//
//   node bench/names_bench.mjs [RUNS]        (from apps/desktop/ui; default 15)
//
// The page is tests/browser/help/help.html built with Vite. Chromium is Debian's, driven by
// playwright-core; nothing is downloaded. Figures are medians; nothing here passes or fails.

import { mkdtempSync, renameSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { launchBenchChromium } from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const helpRoot = join(uiDir, "tests/browser/help");
const runs = Number(process.argv[2] ?? 15);
const median = (samples) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];

const dir = mkdtempSync(join(tmpdir(), "brevane-names-bench-"));
try {
  await build({
    configFile: join(uiDir, "vite.config.ts"),
    root: helpRoot,
    logLevel: "warn",
    build: {
      outDir: dir,
      emptyOutDir: true,
      rolldownOptions: { input: join(helpRoot, "help.html") },
    },
  });
  renameSync(join(dir, "help.html"), join(dir, "index.html"));

  const browser = await launchBenchChromium();
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.route("http://localhost:9/**", (route) => {
    const path = new URL(route.request().url()).pathname;
    return route.fulfill({ path: join(dir, path === "/" ? "index.html" : path) });
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));

  const load = [];
  const platform = [];
  let rows = 0;
  for (let i = 0; i < runs; i += 1) {
    await page.goto("http://localhost:9/");
    await page.waitForFunction(() => window.helpPage);
    const r = await page.evaluate(async () => {
      const t0 = performance.now();
      const lists = await window.helpPage.loadNames();
      const t1 = performance.now();
      // The same files, fetched again and only unpacked and split by the platform.
      const names = performance
        .getEntriesByType("resource")
        .map((entry) => entry.name)
        .filter((name) => name.endsWith(".tsv.gz"));
      const t2 = performance.now();
      await Promise.all(
        names.map(async (name) => {
          const body = (await fetch(name, { cache: "no-store" })).body;
          const text = await new Response(body.pipeThrough(new DecompressionStream("gzip"))).text();
          return text.split("\n");
        }),
      );
      const t3 = performance.now();
      return {
        load: t1 - t0,
        platform: t3 - t2,
        rows: lists.firstNames.length + lists.surnames.length,
      };
    });
    load.push(r.load);
    rows = r.rows;
    platform.push(r.platform);
  }

  // Keystrokes: type "Margaret" letter by letter, then delete back, in "contains" mode too.
  await page.evaluate(() => window.helpPage.show("names"));
  await page.getByRole("tab", { name: /^Surnames \(/ }).waitFor();
  const keystroke = await page.evaluate(async (runs) => {
    const field = document.querySelector('input[type="search"]');
    const select = document.querySelector('select[aria-label="How the name matches"]');
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
    const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    // Until React has committed and the browser has laid the rows out; then the next frame.
    const type = async (text) => {
      const t0 = performance.now();
      setValue.call(field, text);
      field.dispatchEvent(new Event("input", { bubbles: true }));
      await Promise.resolve();
      void document.body.offsetHeight;
      const t1 = performance.now();
      await frame();
      samples.push(t1 - t0);
      framed.push(performance.now() - t0);
    };
    const samples = [];
    const framed = [];
    const word = "Margaret";
    for (let run = 0; run < Math.max(1, Math.floor(runs / 5)); run += 1) {
      for (const mode of ["starts", "contains"]) {
        select.value = mode;
        select.dispatchEvent(new Event("change", { bubbles: true }));
        await frame();
        for (let n = 1; n <= word.length; n += 1) await type(word.slice(0, n));
        for (let n = word.length - 1; n >= 0; n -= 1) await type(word.slice(0, n));
      }
    }
    return { samples, framed };
  }, runs);

  const filter = await page.evaluate(async (runs) => {
    const h = window.helpPage;
    const { firstNames } = await h.loadNames();
    const queries = ["m", "ma", "mar", "marg", "e", "el", "ell", "a"];
    const ours = [];
    const plain = [];
    for (let run = 0; run < runs; run += 1) {
      for (const query of queries) {
        let t0 = performance.now();
        h.filterFirstNames(firstNames, { ...h.defaultNameFilter, query, match: "contains" }).slice(
          0,
          300,
        );
        ours.push(performance.now() - t0);
        t0 = performance.now();
        firstNames.filter((entry) => entry.name.toLowerCase().includes(query)).slice(0, 300);
        plain.push(performance.now() - t0);
      }
    }
    const guide = [];
    for (let run = 0; run < runs; run += 1) {
      for (const query of ["sav", "page break", "café", "revision colours", "f"]) {
        const t0 = performance.now();
        h.searchGuide(query);
        guide.push(performance.now() - t0);
      }
    }
    return { ours, plain, guide };
  }, runs);

  console.log(`names database, ${rows.toLocaleString("en-US")} names (median of ${runs} runs):`);
  console.log(`  first load and parse of both lists: ${median(load).toFixed(2)} ms`);
  console.log(
    `  peer, fetch + DecompressionStream + String.split of the same files: ${median(platform).toFixed(2)} ms`,
  );
  console.log(
    `  keystroke to rows laid out (filter, sort, ≤ 300 rows): ${median(keystroke.samples).toFixed(2)} ms`,
  );
  console.log(`  keystroke to the next frame: ${median(keystroke.framed).toFixed(2)} ms`);
  console.log(
    `  filter and sort of the first names, contains: ${median(filter.ours).toFixed(2)} ms`,
  );
  console.log(
    `  peer, Array.filter + toLowerCase + includes: ${median(filter.plain).toFixed(2)} ms`,
  );
  console.log(`user guide (median of ${runs} runs):`);
  console.log(`  search over 41 articles: ${median(filter.guide).toFixed(3)} ms`);
  console.log(`targets: load ≤ 300 ms, keystroke ≤ 30 ms, guide search ≤ 10 ms`);
  await browser.close();
} finally {
  rmSync(dir, { recursive: true, force: true });
}
