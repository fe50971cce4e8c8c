#!/usr/bin/env node
// A collaborator's caret moving in the script, in headless Chromium, on the generated feature
// script (about 120 pages): the time from the session setting the caret (a move of five
// positions; every fourth move a selection of 24) to the frame that shows it, with the
// ScriptEditor component and all its plug-ins plus the session's. Beside it, the peer: the same
// texts as plain ProseMirror paragraphs with one plug-in redrawing a caret widget and a selection
// decoration the same way.
//
//   node bench/remote_caret_bench.mjs FILE.brevane [MOVES]   (from apps/desktop/ui; default 200)
//
// FILE.brevane comes from the native generator (build/bin/brevane-feature-script OUT.brevane).
// The page is bench/remoteCaret, built with the project's Vite configuration. Each move is made
// in an animation frame callback, and its paint is the task posted there, which runs once that
// frame has been painted.
// Nothing here passes or fails.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import {
  buildTestPage,
  launchBenchChromium,
  medianAndP95,
  openEditorPage,
  printMachine,
} from "./benchBrowser.mjs";

const [file, movesText = "200"] = process.argv.slice(2);
if (!file) {
  console.error("usage: node bench/remote_caret_bench.mjs FILE.brevane [MOVES]");
  process.exit(2);
}
const moves = Math.max(1, Number.parseInt(movesText, 10) || 200);
const document = JSON.parse(readFileSync(file, "utf8"));
const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const pageRoot = join(uiDir, "bench/remoteCaret");

/** Moves the caret `n` times from the middle of the script, scrolled into view. */
function timeMoves(page, n) {
  return page.evaluate(async (count) => {
    const { view, show } = window.editorPage;
    const painted = () =>
      new Promise((done) =>
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => done(performance.now());
          channel.port2.postMessage(null);
        }),
      );
    let head = Math.floor(view.state.doc.content.size / 2);
    const { node } = view.domAtPos(head);
    (node.nodeType === 1 ? node : node.parentElement).scrollIntoView({ block: "start" });
    show(head, head);
    await painted();
    // Each move is made at the start of a frame; the task posted then runs once that frame,
    // with the move drawn, has been painted.
    const move = (anchor, to) =>
      new Promise((done) =>
        requestAnimationFrame(() => {
          const start = performance.now();
          show(anchor, to);
          const update = performance.now() - start;
          const channel = new MessageChannel();
          channel.port1.onmessage = () => done({ paint: performance.now() - start, update });
          channel.port2.postMessage(null);
        }),
      );
    const samples = [];
    for (let i = 0; i < count; i += 1) {
      head += 5;
      samples.push(await move(i % 4 === 3 ? head - 24 : head, head));
    }
    return samples;
  }, n);
}

const dir = mkdtempSync(join(tmpdir(), "brevane-remote-caret-bench-"));
try {
  await buildTestPage(pageRoot, "remoteCaret.html", dir);
  const browser = await launchBenchChromium();
  try {
    const open = (hash) =>
      openEditorPage(browser, { dir, document, hash, html: "remoteCaret.html" });
    const app = await timeMoves(await open("app"), moves);
    const peer = await timeMoves(await open("peer"), moves);
    printMachine(browser);
    console.log(
      `a collaborator's caret move to its paint, ${document.project.elements.length} elements (${moves} moves; target 8 ms):`,
    );
    for (const [label, samples] of [
      ["script editor with the session's plug-ins", app],
      ["plain ProseMirror decoration update", peer],
    ]) {
      console.log(`  ${label}:`);
      console.log(`    to paint: ${medianAndP95(samples.map((s) => s.paint))}`);
      console.log(`    transaction and view update: ${medianAndP95(samples.map((s) => s.update))}`);
    }
  } finally {
    await browser.close();
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
