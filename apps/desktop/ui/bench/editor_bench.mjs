#!/usr/bin/env node
// The script editor on a feature-length screenplay in headless Chromium: converting the document
// into the editor and back, and keystroke-to-paint while typing in a dialogue, a cue and a scene
// heading in the middle of the script, in the speed view (pages laid out, no gaps drawn; the page
// view itself is bench/page_view_bench.mjs).
//
//   node bench/editor_bench.mjs [KEYSTROKES]        (from apps/desktop/ui; default 200)
//
// The screenplay is generated here with the tests' fixed-seed generator, in the shape of the
// native document benchmark's (bench/document_bench.cpp at the repository's root): 130 scenes of
// heading, action and speeches with cues, parentheticals, extensions, styled and revised runs and
// notes, about 120 pages (the page count printed is the user interface's paginator's). The editor
// runs on the browser-test page (tests/browser/editor), built with the project's Vite
// configuration; its automatic capitals are on and it reports every change back into the
// document as the host will.
//
// Keystroke-to-paint is the time from the key event's time stamp to a task posted from the next
// animation frame, which runs once that frame has been painted; it includes the wait for the
// frame. Keystroke to DOM updated is the time until the key's transaction has been applied and
// drawn into the editor's DOM (the browser's own editing and layout of the long text included);
// "key handler to DOM updated" starts at the first key handler instead of the event's stamp.
// Chromium is Debian's, driven by playwright-core; nothing is downloaded. Figures are medians;
// nothing here passes or fails.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { build } from "vite";
import {
  buildTestPage,
  launchBenchChromium,
  openEditorPage,
  percentile,
  printMachine,
} from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const pageRoot = join(uiDir, "tests/browser/editor");
const origin = "http://editor-bench.invalid";

// --- the generated screenplay ----------------------------------------------------------------

const words = (
  "the door opens and Mara steps into rain while a car waits slowly café light falls " +
  "on her face — nobody moves until Jonas says it again quietly"
).split(" ");
const speakers = ["MARA", "JONAS", "ELIF", "DETECTIVE ROSS", "OLD MAN"];
const places = ["KITCHEN", "STATION", "ROOFTOP", "CAR", "HARBOUR", "OFFICE"];

/** Ids and sentences drawn from `random` (seeded), so every run types into the same script. */
function scriptRandom(random) {
  const { below } = random;
  const uuid = () => {
    const hex = Array.from({ length: 32 }, () => below(16).toString(16));
    hex[12] = "4";
    hex[16] = "89ab"[below(4)];
    const h = hex.join("");
    return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
  };
  const sentence = (min, spread) => {
    const n = min + below(spread);
    const picked = Array.from({ length: n }, () => words[below(words.length)]);
    return `${picked.join(" ")}.`;
  };
  return { below, uuid, sentence };
}

function featureScript(seededRandom) {
  const gen = scriptRandom(seededRandom(20240601));
  const elements = [];
  const notes = [];
  const add = (type, text, extra = {}) => {
    const element = { id: gen.uuid(), type, text, ...extra };
    elements.push(element);
    return element;
  };
  for (let scene = 1; scene <= 130; scene += 1) {
    const intro = scene % 3 ? "INT. " : "EXT. ";
    const time = scene % 2 ? " - DAY" : " - NIGHT";
    add("scene_heading", intro + places[gen.below(places.length)] + time, {
      scene_number: String(scene),
    });
    for (let beat = 0; beat < 3; beat += 1) {
      const action = add("action", `${gen.sentence(12, 20)} ${gen.sentence(6, 10)}`);
      if (gen.below(4) === 0) action.styles = [{ style: "italic", from: 0, to: 5 }];
      if (gen.below(6) === 0) action.revisions = [{ set: 1, from: 4, to: 12 }];
      if (gen.below(12) === 0) {
        const at = { element_id: action.id };
        notes.push({
          id: gen.uuid(),
          anchor: { from: { ...at, offset: 0 }, to: { ...at, offset: 4 } },
          text: "Tighten this.",
        });
      }
      for (let speech = 0; speech < 2; speech += 1) {
        const cue = add("character", speakers[gen.below(speakers.length)]);
        if (gen.below(8) === 0) cue.character_extensions = ["V.O."];
        if (gen.below(5) === 0) add("parenthetical", "(beat)");
        add("dialogue", gen.sentence(5, 18));
      }
    }
    if (scene % 12 === 0) add("transition", "CUT TO:");
  }
  const revisions = { sets: [{ id: 1, name: "Blue", color: "#1565c0" }], current: 1 };
  return {
    format: "Brevane",
    format_version: 1,
    project: {
      id: gen.uuid(),
      metadata: { title: "The Long Rain", author: "", contact: "", notes: "" },
      title_page: { title: "THE LONG RAIN", authors: ["Ann Writer"] },
      settings: { page_size: "letter", revisions },
      elements,
      notes,
      characters: speakers.map((name) => ({ id: gen.uuid(), name })),
    },
  };
}

// --- building ------------------------------------------------------------------------------

/**
 * Builds the editor page into `dir`, and for this script the paginator (for the page count) and
 * the tests' seeded generator (tests/support/seededRandom.ts).
 */
async function buildAll(dir) {
  const pageDir = join(dir, "page");
  await buildTestPage(pageRoot, "editor.html", pageDir);
  const libDir = join(dir, "lib");
  await build({
    configFile: false,
    root: uiDir,
    logLevel: "silent",
    build: {
      outDir: libDir,
      minify: false,
      lib: {
        entry: {
          pagination: join(uiDir, "src/pagination/index.ts"),
          seededRandom: join(uiDir, "tests/support/seededRandom.ts"),
        },
        formats: ["es"],
        fileName: (_format, name) => `${name}.mjs`,
      },
    },
  });
  const load = (name) => import(pathToFileURL(join(libDir, `${name}.mjs`)).href);
  const { seededRandom } = await load("seededRandom");
  return { pageDir, pagination: await load("pagination"), seededRandom };
}

// --- measuring ------------------------------------------------------------------------------

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const ms = (value) => `${value.toFixed(2)} ms`;

/** Median times of converting the document into the editor and back, in the page. */
function measureConversion(page, runs) {
  return page.evaluate((runs) => {
    const { convert, document } = window.editorPage;
    const project = document.project;
    const toEditor = () =>
      convert.scriptToEditorDoc({
        elements: project.elements,
        notes: project.notes,
        characters: project.characters,
      });
    const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
    const time = (work) => {
      for (let i = 0; i < 5; i += 1) work();
      const times = [];
      for (let i = 0; i < runs; i += 1) {
        const start = performance.now();
        work();
        times.push(performance.now() - start);
      }
      return median(times);
    };
    const docs = Array.from({ length: runs + 5 }, toEditor);
    let next = 0;
    const stored = project.elements;
    const back = convert.editorDocToElements(toEditor());
    return {
      toEditor: time(toEditor),
      // A fresh editor document each run: the conversion back keeps nothing between documents.
      fromEditor: time(() => convert.editorDocToElements(docs[next++ % docs.length])),
      merge: time(() => convert.mergeElementChanges(stored, back)),
    };
  }, runs);
}

/** Puts the caret at the end of the `nth` element of `type` from the middle of the script. */
function caretAtEndOf(page, type) {
  return page.evaluate((type) => {
    const { view } = window.editorPage;
    const { doc } = view.state;
    let target = -1;
    doc.forEach((node, pos, index) => {
      if (target < 0 && index >= doc.childCount / 2 && node.attrs.elementType === type) {
        target = pos + node.nodeSize - 1;
      }
    });
    const selection = view.state.selection.constructor.near(doc.resolve(target));
    view.dispatch(view.state.tr.setSelection(selection));
    view.focus();
  }, type);
}

/**
 * Installs the probes on the editor: keystroke to the editor's DOM updated (the key's transaction
 * dispatched and drawn), and keystroke to paint.
 */
function installProbe(page) {
  return page.evaluate(() => {
    const samples = [];
    const updated = [];
    let pending = null;
    let handled = 0;
    window.editorBench = { samples, updated, work: [] };
    const { view } = window.editorPage;
    const dispatch = view.props.dispatchTransaction;
    view.setProps({
      dispatchTransaction(tr) {
        dispatch.call(this, tr);
        if (pending !== null && tr.docChanged) {
          updated.push(performance.now() - pending);
          window.editorBench.work.push(performance.now() - handled);
          pending = null;
        }
      },
    });
    view.dom.addEventListener(
      "keydown",
      (event) => {
        const pressed = event.timeStamp;
        pending = pressed;
        handled = performance.now();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => samples.push(performance.now() - pressed);
          channel.port2.postMessage(null);
        });
      },
      true,
    );
  });
}

/**
 * Presses `keys` in turn, each after the previous one was painted and a pause of 0 to 20 ms
 * (drawn from `pauses`, seeded): without it every key would arrive just after a frame, in step
 * with the waiting, and measure a whole frame interval of waiting. The samples in ms.
 */
async function typeAndMeasure(page, keys, pauses) {
  await page.evaluate(() => {
    window.editorBench.samples.length = 0;
    window.editorBench.updated.length = 0;
    window.editorBench.work.length = 0;
  });
  for (let i = 0; i < keys.length; i += 1) {
    await new Promise((done) => setTimeout(done, pauses.below(21)));
    await page.keyboard.press(keys[i]);
    await page.waitForFunction((n) => window.editorBench.samples.length >= n, i + 1, {
      polling: "raf",
    });
  }
  return page.evaluate(() => ({
    paint: [...window.editorBench.samples],
    updated: [...window.editorBench.updated],
    work: [...window.editorBench.work],
  }));
}

async function main() {
  const keystrokes = Number(process.argv[2] ?? 200);
  const dir = mkdtempSync(join(tmpdir(), "brevane-editor-bench-"));
  const browser = await launchBenchChromium();
  try {
    const { pageDir, pagination, seededRandom } = await buildAll(dir);
    const document = featureScript(seededRandom);
    const input = pagination.paginationInputOf(document);
    const pages = pagination.paginateScript(
      input.elements,
      input.pageSize,
      input.options,
      input.elementFormats,
    ).pageCount;
    printMachine(browser);
    console.log(
      `script: ${document.project.elements.length} elements, ${document.project.notes.length} notes, ${pages} pages`,
    );

    const page = await openEditorPage(browser, {
      origin,
      dir: pageDir,
      document,
      hash: "capitalizeI&capitalizeSentences",
    });

    const conversion = await measureConversion(page, 20);
    console.log(`document → editor: median ${ms(conversion.toEditor)}`);
    console.log(`editor → elements: median ${ms(conversion.fromEditor)} (fresh document each run)`);
    console.log(`merge over stored elements: median ${ms(conversion.merge)}`);

    await installProbe(page);
    const typing = Array.from({ length: keystrokes }, (_, i) => "so i said it again. "[i % 20]);
    const retyping = Array.from({ length: keystrokes }, (_, i) => (i % 2 ? "Backspace" : "a"));
    const scenarios = [
      ["dialogue", "dialogue", typing, true],
      ["dialogue, no change reports", "dialogue", typing, false],
      ["cue (speaker suggestions)", "character", retyping, true],
      ["scene heading (location suggestions)", "scene_heading", retyping, true],
    ];
    console.log(`keystroke to paint, ${keystrokes} keys each:`);
    for (const [name, type, keys, report] of scenarios) {
      await page.evaluate((on) => (window.editorPage.reportChanges = on), report);
      await caretAtEndOf(page, type);
      await typeAndMeasure(page, keys.slice(0, 10), seededRandom(7)); // warm-up
      const { paint, updated, work } = await typeAndMeasure(page, keys, seededRandom(7));
      console.log(`  ${name}:`);
      console.log(
        `    to paint: median ${ms(median(paint))}, p95 ${ms(percentile(paint, 0.95))}, min ${ms(Math.min(...paint))}, max ${ms(Math.max(...paint))}`,
      );
      console.log(
        `    to DOM updated: median ${ms(median(updated))}, p95 ${ms(percentile(updated, 0.95))}`,
      );
      console.log(
        `    key handler to DOM updated: median ${ms(median(work))}, p95 ${ms(percentile(work, 0.95))}`,
      );
    }
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
