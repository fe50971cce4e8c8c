#!/usr/bin/env node
// The planning views' two computations in headless Chromium on a generated 120-page script:
// `sceneStatistics` (the Navigator's Scenes tab, index cards, reports) and `outlinePageMap` (the
// outline editor and the Navigator's Outline tab, with 40 outline items on two layers). Both run
// the paginator once and then walk the script, so beside them is the peer figure: the plain
// pagination of the same script (`paginateScript`), the work neither can skip.
//
//   node bench/planning_bench.mjs [RUNS]        (from apps/desktop/ui; default 60)
//
// The script is generated in the page with a fixed seed: scenes of action, speeches with
// parentheticals and transitions, until the paginator counts 120 pages. src/planning and
// src/pagination are bundled as a browser script with Vite; Chromium is Debian's, driven by
// playwright-core; nothing is downloaded. Figures are medians; nothing here passes or fails.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { bundleForPage, launchBenchChromium } from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const runs = Number(process.argv[2] ?? 60);
const targetPages = 120;

/** The planning computations and the paginator as a browser script defining BrevanePlanning. */
function planningScript(dir) {
  const src = (path) => JSON.stringify(join(uiDir, "src", path));
  return bundleForPage(uiDir, dir, "BrevanePlanning", [
    `export { sceneStatistics } from ${src("pagination/sceneStatistics")};`,
    `export { outlinePageMap } from ${src("planning/outline/outlinePageMap")};`,
    `export { paginateScript } from ${src("pagination")};`,
    `export { collectScenes } from ${src("model/sceneNumbers")};`,
  ]);
}

/** Runs in the page: generates the script and times the three computations. */
function measure({ runs, targetPages }) {
  const P = window.BrevanePlanning;
  let state = 20250214;
  const random = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(random() * list.length)];
  const words = (
    "the a door light rain window quiet she he runs looks turns away slowly back table " +
    "glass phone night morning city street hand face small old voice across room waits"
  ).split(" ");
  const sentence = (n) => {
    const text = Array.from({ length: n }, () => pick(words)).join(" ");
    return `${text[0].toUpperCase()}${text.slice(1)}.`;
  };
  const names = ["ANNA", "BOB", "CLAIRE", "DANIEL", "ÉMILE", "FRANK"];
  const places = ["KITCHEN", "STREET", "OFFICE", "CAR", "ROOFTOP", "STATION", "BAR"];
  let serial = 0;
  const element = (type, text) => ({ id: `e${(serial += 1)}`, type, text });
  const elements = [];
  const addScene = () => {
    elements.push(element("scene_heading", `${pick(["INT.", "EXT."])} ${pick(places)} - DAY`));
    elements.push(element("action", `${sentence(14)} ${sentence(10)}`));
    const speeches = 2 + Math.floor(random() * 5);
    for (let s = 0; s < speeches; s += 1) {
      elements.push(element("character", pick(names)));
      if (random() < 0.3) elements.push(element("parenthetical", "(quietly)"));
      elements.push(
        element("dialogue", `${sentence(8)} ${sentence(6 + Math.floor(random() * 12))}`),
      );
      if (random() < 0.4) elements.push(element("action", sentence(12)));
    }
    if (random() < 0.2) elements.push(element("transition", "CUT TO:"));
  };
  const pagesOf = () => P.paginateScript(elements, "letter", {}).pageCount;
  while (pagesOf() < targetPages) for (let i = 0; i < 10; i += 1) addScene();
  while (pagesOf() > targetPages)
    elements.splice(elements.findLastIndex((e) => e.type === "scene_heading"));

  const headings = elements.flatMap((e, i) => (e.type === "scene_heading" ? [i] : []));
  const outline = [];
  for (let i = 0; i < 40; i += 1) {
    const at = headings[Math.floor((i * headings.length) / 40)];
    outline.push({
      id: `o${i}`,
      level: i % 4 === 0 ? 1 : 2,
      title: `Part ${i}`,
      element_id: elements[at].id,
    });
  }
  const scenes = P.collectScenes(elements, false);

  const time = (work) => {
    for (let i = 0; i < 5; i += 1) work();
    const samples = [];
    for (let r = 0; r < runs; r += 1) {
      const start = performance.now();
      work();
      samples.push(performance.now() - start);
    }
    samples.sort((a, b) => a - b);
    return samples[Math.floor(samples.length / 2)];
  };
  return {
    pages: pagesOf(),
    elements: elements.length,
    scenes: headings.length,
    statistics: time(() => P.sceneStatistics(elements, scenes, "letter")),
    outline: time(() => P.outlinePageMap(elements, outline, "letter")),
    paginate: time(() => P.paginateScript(elements, "letter", {})),
  };
}

const dir = mkdtempSync(join(tmpdir(), "planning-bench-"));
const browser = await launchBenchChromium();
try {
  const script = await planningScript(dir);
  const context = await browser.newContext();
  await context.route("http://localhost:9/**", (route) =>
    route.fulfill({ contentType: "text/html", body: "<!doctype html><title>Planning</title>" }),
  );
  const page = await context.newPage();
  await page.goto("http://localhost:9/");
  await page.addScriptTag({ content: script });
  const r = await page.evaluate(measure, { runs, targetPages });
  console.log(`planning views, ${r.pages}-page script (median of ${runs} runs):`);
  console.log(`  ${r.elements} elements, ${r.scenes} scenes; target ≤ 15 ms each`);
  console.log(`  sceneStatistics: ${r.statistics.toFixed(2)} ms`);
  console.log(`  outlinePageMap, 40 items: ${r.outline.toFixed(2)} ms`);
  console.log(`  peer, paginateScript alone: ${r.paginate.toFixed(2)} ms`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
