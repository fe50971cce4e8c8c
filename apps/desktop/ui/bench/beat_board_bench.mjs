#!/usr/bin/env node
// The Beat Board's structure reflow in headless Chromium: `reflowStructures` on a board of 2,000
// beats with a fifteen-beat sheet, a Story Circle and A / B / C storylines placed, after one beat
// is moved. Two moves are timed: a loose beat moved in empty space (the reflow finds nothing to
// correct), and a beat dragged inside a step (the step is repacked and the rows below follow).
//
//   node bench/beat_board_bench.mjs [RUNS]        (from apps/desktop/ui; default 300)
//
// The board is generated in the page with a fixed seed. src/beatBoard/model is bundled as a
// browser script with Vite; Chromium is Debian's, driven by playwright-core; nothing is
// downloaded. Figures are medians; nothing here passes or fails. No peer program does this work,
// so none is timed beside it.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { bundleForPage, launchBenchChromium } from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const runs = Number(process.argv[2] ?? 300);

/** The board model as a browser script defining BrevaneBeatBoard. */
function boardScript(dir) {
  const model = join(uiDir, "src/beatBoard/model");
  return bundleForPage(uiDir, dir, "BrevaneBeatBoard", [
    `export { normalizeBeatBoard, moveItems } from ${JSON.stringify(join(model, "boardRecords"))};`,
    `export { placeStructure } from ${JSON.stringify(join(model, "placeStructure"))};`,
    `export { reflowStructures } from ${JSON.stringify(join(model, "reflow"))};`,
    `export { findStructure } from ${JSON.stringify(join(model, "templates"))};`,
  ]);
}

/** Runs in the page: builds the board and times the two reflows. */
function measure(runs) {
  const B = window.BrevaneBeatBoard;
  let state = 20240817;
  const random = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const groups = [
    ...B.placeStructure(B.findStructure("beat_sheet"), { x: 0, y: 0 }),
    ...B.placeStructure(B.findStructure("story_circle"), { x: 0, y: 1200 }),
    ...B.placeStructure(B.findStructure("storylines"), { x: 0, y: 2600 }),
  ];
  const steps = groups.filter((g) => g.structure.step !== "hub");
  const beats = [];
  for (let i = 0; i < 2000; i += 1) {
    const inStep = i < 3 * steps.length ? steps[i % steps.length] : undefined;
    const x = inStep ? inStep.x + 20 : 3000 + random() * 20000;
    const y = inStep ? inStep.y + 58 + Math.floor(i / steps.length) * 108 : random() * 20000;
    beats.push({ id: `beat-${i}`, title: `Beat ${i}`, x, y, width: 200, height: 92 });
  }
  const empty = B.normalizeBeatBoard({ groups });
  // Settle the beats into their steps, as the canvas would have on adding them one by one.
  let board = B.reflowStructures(empty, B.normalizeBeatBoard({ groups, beats }));
  for (let pass = 0; pass < 5; pass += 1) {
    const settled = B.reflowStructures(board, board);
    if (settled === board) break;
    board = settled;
  }
  const time = (next) => {
    const samples = [];
    for (let r = 0; r < runs; r += 1) {
      const start = performance.now();
      B.reflowStructures(board, next);
      samples.push(performance.now() - start);
    }
    samples.sort((a, b) => a - b);
    return samples[Math.floor(samples.length / 2)];
  };
  const loose = B.moveItems(board, ["beat-1999"], 40, 30);
  const inside = B.moveItems(board, ["beat-0"], 5, 150);
  return {
    loose: time(loose),
    inside: time(inside),
    beats: board.beats.length,
    groups: groups.length,
  };
}

const dir = mkdtempSync(join(tmpdir(), "beat-board-bench-"));
const browser = await launchBenchChromium();
try {
  const script = await boardScript(dir);
  // Served under localhost, a secure context, so the page has crypto.randomUUID.
  const context = await browser.newContext();
  await context.route("http://localhost:9/**", (route) =>
    route.fulfill({ contentType: "text/html", body: "<!doctype html><title>Beat Board</title>" }),
  );
  const page = await context.newPage();
  await page.goto("http://localhost:9/");
  await page.addScriptTag({ content: script });
  const result = await page.evaluate(measure, runs);
  console.log(
    `reflowStructures, ${result.beats} beats, ${result.groups} structure groups, ${runs} runs (median):`,
  );
  console.log(`  loose beat moved:        ${result.loose.toFixed(3)} ms   (target ≤ 4 ms)`);
  console.log(`  beat dragged in a step:  ${result.inside.toFixed(3)} ms   (target ≤ 4 ms)`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
