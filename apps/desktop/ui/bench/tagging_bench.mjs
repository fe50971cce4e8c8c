#!/usr/bin/env node
// Breakdown tagging in headless Chromium on a generated 120-page script carrying 2,000 tags of
// 200 items: `suggestTags` over the whole script, the tag decorations recomputed after one typed
// character (the editor state's apply with the tag highlight, Tagger open), and `tagEveryMention`
// of one item. Beside them, peers doing the same walk without the feature: a plain regular
// expression scan of every action for capital words, and ProseMirror applying the same keystroke
// without the tag highlight.
//
//   node bench/tagging_bench.mjs [RUNS]        (from apps/desktop/ui; default 60)
//
// Targets: suggestTags ≤ 20 ms, decorations after a keystroke ≤ 3 ms, tagEveryMention ≤ 30 ms.
// The script is generated in the page with a fixed seed. Figures are medians; nothing here passes
// or fails.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { bundleForPage, launchBenchChromium } from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const runs = Number(process.argv[2] ?? 60);
const targetPages = 120;

function taggingScript(dir) {
  const src = (path) => JSON.stringify(join(uiDir, "src", path));
  return bundleForPage(uiDir, dir, "BrevaneTagging", [
    `export { suggestTags } from ${src("editor/tags/tagSuggestions")};`,
    `export { tagHighlightPlugin } from ${src("editor/tags/tagHighlight")};`,
    `export { tagEveryMention } from ${src("editor/tags/tagCommands")};`,
    `export { scriptToEditorDoc } from ${src("editor/convert/toEditor")};`,
    `export { paginateScript } from ${src("pagination")};`,
    `export { EditorState } from ${JSON.stringify(join(uiDir, "node_modules/prosemirror-state/dist/index.js"))};`,
  ]);
}

/** Runs in the page: generates the tagged script and times the three computations. */
function measure({ runs, targetPages }) {
  const T = window.BrevaneTagging;
  let seed = 20250301;
  const random = () => {
    seed = (seed + 0x6d2b79f5) >>> 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(random() * list.length)];
  const words = (
    "the a door light rain window quiet she he runs looks turns away slowly back table " +
    "glass phone night morning city street hand face small old voice across room waits"
  ).split(" ");
  const capitals = ["RINGS", "GUN", "BRIEFCASE", "CRASH", "RAIN", "CAR", "SLAMS", "HAT"];
  const sentence = (n) => {
    const list = Array.from({ length: n }, () => pick(words));
    if (random() < 0.5) list.splice(2, 0, pick(capitals));
    const text = list.join(" ");
    return `${text[0].toUpperCase()}${text.slice(1)}.`;
  };
  const names = ["ANNA", "BOB", "CLAIRE", "DANIEL", "FRANK"];
  let serial = 0;
  const element = (type, text) => ({ id: `e${(serial += 1)}`, type, text });
  const elements = [];
  const addScene = () => {
    elements.push(element("scene_heading", `INT. ${pick(["BAR", "OFFICE", "CAR"])} - DAY`));
    elements.push(element("action", `${sentence(14)} ${sentence(10)}`));
    for (let s = 0; s < 3; s += 1) {
      elements.push(element("character", pick(names)));
      elements.push(element("dialogue", `${sentence(8)} ${sentence(10)}`));
      if (random() < 0.5) elements.push(element("action", sentence(12)));
    }
  };
  const pagesOf = () => T.paginateScript(elements, "letter", {}).pageCount;
  while (pagesOf() < targetPages) for (let i = 0; i < 10; i += 1) addScene();
  while (pagesOf() > targetPages)
    elements.splice(elements.findLastIndex((e) => e.type === "scene_heading"));

  const categories = ["props", "wardrobe", "sound", "vehicles", "special_effects"];
  const items = Array.from({ length: 200 }, (_, i) => ({
    id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`,
    category: categories[i % categories.length],
    name: i === 0 ? "glass" : `thing ${i}`,
  }));
  const taggable = elements.filter((e) => e.type === "action" || e.type === "dialogue");
  for (let n = 0; n < 2000; n += 1) {
    const target = taggable[n % taggable.length];
    const spaces = [...target.text.matchAll(/ /g)].map((m) => m.index);
    const from = spaces[(n * 7) % spaces.length] + 1;
    const to = Math.min(target.text.length, from + 4);
    (target.tags ??= []).push({ item: items[(n * 13) % items.length].id, from, to });
  }
  for (const e of taggable) e.tags?.sort((a, b) => a.from - b.from);
  const breakdown = { items };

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

  const doc = T.scriptToEditorDoc({ elements, breakdown });
  const display = { shown: true, hidden: new Set() };
  const highlighted = T.EditorState.create({ doc, plugins: [T.tagHighlightPlugin(() => display)] });
  const plain = T.EditorState.create({ doc });
  const typeOne = (state) => state.apply(state.tr.insertText("x", 40));
  const capitalRun = /\b[A-Z][A-Z'-]+\b/g;
  return {
    pages: pagesOf(),
    elements: elements.length,
    tags: elements.reduce((n, e) => n + (e.tags?.length ?? 0), 0),
    suggest: time(() => T.suggestTags(elements, breakdown, [])),
    scan: time(() => {
      let found = 0;
      for (const e of elements)
        if (e.type === "action") found += e.text.match(capitalRun)?.length ?? 0;
      return found;
    }),
    keystroke: time(() => typeOne(highlighted)),
    plainKeystroke: time(() => typeOne(plain)),
    mentions: time(() => T.tagEveryMention(items[0].id)(plain, () => {})),
  };
}

const dir = mkdtempSync(join(tmpdir(), "tagging-bench-"));
const browser = await launchBenchChromium();
try {
  const script = await taggingScript(dir);
  const context = await browser.newContext();
  await context.route("http://localhost:9/**", (route) =>
    route.fulfill({ contentType: "text/html", body: "<!doctype html><title>Tagging</title>" }),
  );
  const page = await context.newPage();
  await page.goto("http://localhost:9/");
  await page.addScriptTag({ content: script });
  const r = await page.evaluate(measure, { runs, targetPages });
  console.log(`breakdown tagging, ${r.pages}-page script (median of ${runs} runs):`);
  console.log(`  ${r.elements} elements, ${r.tags} tags`);
  console.log(`  suggestTags: ${r.suggest.toFixed(2)} ms (target ≤ 20 ms)`);
  console.log(
    `  peer, a capital-word regular expression over every action: ${r.scan.toFixed(2)} ms`,
  );
  console.log(`  keystroke with tag decorations: ${r.keystroke.toFixed(2)} ms (target ≤ 3 ms)`);
  console.log(`  peer, ProseMirror keystroke without them: ${r.plainKeystroke.toFixed(2)} ms`);
  console.log(`  tagEveryMention: ${r.mentions.toFixed(2)} ms (target ≤ 30 ms)`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
