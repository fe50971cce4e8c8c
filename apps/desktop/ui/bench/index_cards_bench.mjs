#!/usr/bin/env node
// The index cards view in headless Chromium on a generated 120-page script: opening the view
// (scene statistics of the whole script, then every card rendered, timed to the first frame
// drawn after it), one step of the card-size slider while it is dragged and letting it go (each
// timed to the end of style and layout), and a document change while the view is hidden, when
// no card may be computed. Beside them are the peer figures: the plain pagination of the same
// script (`paginateScript`), which the cards' statistics cannot skip, and as many plain divs as
// there are cards in a CSS grid of the same measures, resized the same way.
//
//   node bench/index_cards_bench.mjs [RUNS]        (from apps/desktop/ui; default 20)
//
// The page is tests/browser/planning/cards.html built with Vite; the script is generated here
// with a fixed seed. Chromium is Debian's, driven by playwright-core; nothing is downloaded.
// Figures are medians, with the 95th percentile where a step is repeated; nothing here passes
// or fails.

import { mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { buildTestPage, launchBenchChromium, percentile } from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const runs = Number(process.argv[2] ?? 20);
const targetPages = 120;

/** The paginator alone as a browser script defining BrevanePagination. */
async function paginatorScript(dir) {
  const entry = join(dir, "paginate.ts");
  writeFileSync(
    entry,
    `export { paginateScript } from ${JSON.stringify(join(uiDir, "src/pagination"))};`,
  );
  await build({
    configFile: false,
    root: uiDir,
    logLevel: "silent",
    build: {
      outDir: join(dir, "lib"),
      emptyOutDir: true,
      minify: false,
      lib: { entry, name: "BrevanePagination", formats: ["iife"], fileName: () => "p.js" },
    },
  });
  return readFileSync(join(dir, "lib/p.js"), "utf8");
}

/** Runs in a blank page with the paginator: the script of `targetPages` pages. */
function generate(targetPages) {
  const P = window.BrevanePagination;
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
  const colors = ["red", "blue", "green", undefined, undefined];
  let serial = 0;
  const element = (type, text, extra) => ({ id: `e${(serial += 1)}`, type, text, ...extra });
  const elements = [];
  const addScene = () => {
    const color = pick(colors);
    elements.push(
      element("scene_heading", `${pick(["INT.", "EXT."])} ${pick(places)} - DAY`, {
        ...(color && { scene_color: color }),
        ...(random() < 0.5 && { synopsis: sentence(16) }),
      }),
    );
    elements.push(element("action", `${sentence(14)} ${sentence(10)}`));
    const speeches = 2 + Math.floor(random() * 5);
    for (let s = 0; s < speeches; s += 1) {
      elements.push(element("character", pick(names)));
      elements.push(
        element("dialogue", `${sentence(8)} ${sentence(6 + Math.floor(random() * 12))}`),
      );
      if (random() < 0.4) elements.push(element("action", sentence(12)));
    }
  };
  const pagesOf = () => P.paginateScript(elements, "letter", {}).pageCount;
  while (pagesOf() < targetPages) for (let i = 0; i < 10; i += 1) addScene();
  while (pagesOf() > targetPages)
    elements.splice(elements.findLastIndex((e) => e.type === "scene_heading"));
  const samples = [];
  for (let r = 0; r < 20; r += 1) {
    const begin = performance.now();
    P.paginateScript(elements, "letter", {});
    samples.push(performance.now() - begin);
  }
  samples.sort((a, b) => a - b);
  return { elements, paginate: samples[10], pages: pagesOf() };
}

/** The median and 95th percentile of `samples`. */
/** Runs in a blank page: `count` plain divs in a CSS grid, resized as the cards are. */
async function plainGrid({ count, steps, width }) {
  const scroll = document.createElement("div");
  scroll.style.cssText = `width:${width}px;height:100vh;overflow:auto;padding:16px;box-sizing:border-box`;
  const grid = document.createElement("div");
  grid.style.cssText =
    "display:grid;grid-template-columns:repeat(auto-fill,minmax(17em,1fr));gap:1.1em;" +
    "font:calc(12px * var(--zoom, 1)) sans-serif";
  for (let i = 0; i < count; i += 1) {
    const div = document.createElement("div");
    div.style.cssText = "height:12.5em;padding:0.8em;border:1px solid #ccc;overflow:hidden";
    div.textContent = `${i + 1} INT. KITCHEN - DAY. She turns away from the window, slowly.`;
    grid.append(div);
  }
  scroll.append(grid);
  document.body.append(scroll);
  const channel = new MessageChannel();
  const settle = () =>
    new Promise((done) => {
      channel.port1.onmessage = () => {
        void document.body.offsetHeight;
        done(performance.now());
      };
      channel.port2.postMessage(null);
    });
  const samples = [];
  for (let r = 0; r < steps; r += 1) {
    await new Promise((done) => requestAnimationFrame(() => settle().then(done)));
    const start = performance.now();
    scroll.style.setProperty("--zoom", r % 2 ? "1" : "1.1");
    samples.push((await settle()) - start);
  }
  scroll.remove();
  return samples;
}

/** Runs in the cards page: times opening, slider steps and letting go, and an edit while hidden. */
async function measure(runs) {
  const page = window.cardsPage;
  const channel = new MessageChannel();
  const settle = () =>
    new Promise((done) => {
      channel.port1.onmessage = () => {
        void document.body.offsetHeight;
        done(performance.now());
      };
      channel.port2.postMessage(null);
    });
  const painted = () => new Promise((done) => requestAnimationFrame(() => settle().then(done)));
  const median = (samples) => samples.sort((a, b) => a - b)[Math.floor(samples.length / 2)];
  const open = [];
  for (let r = 0; r < runs; r += 1) {
    page.show(false);
    await painted();
    const start = performance.now();
    page.show(true);
    open.push((await painted()) - start);
  }
  const cards = document.querySelectorAll(".index-card").length;
  [...document.querySelectorAll("button")].find((b) => b.textContent === "Display").click();
  await settle();
  const slider = document.querySelector(".index-cards-menu input[type=range]");
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
  const width = document.querySelector(".index-cards__scroll").getBoundingClientRect().width;
  const step = [];
  for (let r = 0; r < runs * 5; r += 1) {
    await painted();
    const start = performance.now();
    setValue.call(slider, r % 2 ? "1" : "1.1");
    slider.dispatchEvent(new Event("input", { bubbles: true }));
    step.push((await settle()) - start);
  }
  const release = [];
  for (let r = 0; r < runs * 5; r += 1) {
    setValue.call(slider, r % 2 ? "1" : "1.1");
    slider.dispatchEvent(new Event("input", { bubbles: true }));
    await painted();
    const start = performance.now();
    slider.dispatchEvent(new Event("change", { bubbles: true }));
    release.push((await settle()) - start);
  }
  const direct = [];
  const scroll = document.querySelector(".index-cards__scroll");
  for (let r = 0; r < runs * 5; r += 1) {
    await painted();
    const start = performance.now();
    scroll.style.setProperty("--card-zoom", r % 2 ? "1" : "1.1");
    direct.push((await settle()) - start);
  }
  page.show(false);
  await painted();
  const hidden = [];
  let computed = false;
  for (let r = 0; r < runs; r += 1) {
    const start = performance.now();
    page.edit();
    hidden.push((await settle()) - start);
    computed ||= page.computed;
  }
  return {
    open: median(open),
    step,
    release,
    direct: median(direct),
    width,
    hidden: median(hidden),
    computed,
    cards,
  };
}

const dir = mkdtempSync(join(tmpdir(), "index-cards-bench-"));
const browser = await launchBenchChromium();
try {
  const root = join(uiDir, "tests/browser/planning");
  await buildTestPage(root, "cards.html", join(dir, "page"), "silent");
  renameSync(join(dir, "page/cards.html"), join(dir, "page/index.html"));
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  await context.route("http://localhost:9/**", (route) => {
    const path = new URL(route.request().url()).pathname;
    if (path === "/blank")
      return route.fulfill({ contentType: "text/html", body: "<!doctype html>" });
    return route.fulfill({ path: join(dir, "page", path === "/" ? "index.html" : path) });
  });
  const blank = await context.newPage();
  await blank.goto("http://localhost:9/blank");
  await blank.addScriptTag({ content: await paginatorScript(dir) });
  const script = await blank.evaluate(generate, targetPages);
  await context.addInitScript((elements) => {
    window.__cardsScript = elements;
  }, script.elements);
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto("http://localhost:9/");
  await page.waitForFunction(() => window.cardsPage?.show);
  const r = await page.evaluate(measure, runs);
  const plain = await blank.evaluate(plainGrid, {
    count: r.cards,
    steps: runs * 5,
    width: r.width,
  });
  const figures = (samples) =>
    `${percentile(samples, 0.5).toFixed(2)} ms, p95 ${percentile(samples, 0.95).toFixed(2)} ms`;
  console.log(
    `index cards view, ${script.pages}-page script, ${r.cards} cards (median of ${runs} runs):`,
  );
  console.log(`  open to first paint: ${r.open.toFixed(2)} ms   (target ≤ 150 ms)`);
  console.log(`  card-size slider step while dragged: ${figures(r.step)}   (target ≤ 16 ms)`);
  console.log(`  letting go of the slider (the new size laid out): ${figures(r.release)}`);
  console.log(`  the same size change as a style change alone: ${r.direct.toFixed(2)} ms`);
  console.log(
    `  edit with the view hidden: ${r.hidden.toFixed(3)} ms   (cards computed: ${r.computed ? "yes" : "no"})`,
  );
  console.log(`  peer, paginateScript alone: ${script.paginate.toFixed(2)} ms`);
  console.log(
    `  peer, ${r.cards} plain divs in a CSS grid resized the same way: ${figures(plain)}`,
  );
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
