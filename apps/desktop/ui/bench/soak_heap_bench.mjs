#!/usr/bin/env node
// What a long writing session leaves on the page's JavaScript heap: the built application in
// headless Chromium (desktop host faked) types ROUNDS runs of 1,000 keys (words, Enter about
// every other sentence, a wrong letter taken back with Backspace now and then) at the end of the
// first action paragraph of page 60 of the feature script. After each run, once garbage is
// collected: the heap in use, the DOM nodes and the event listeners. Beside it plain ProseMirror
// typed into with the same keys, the same way. With BREVANE_HEAP_DIFF=1 the heap is also
// snapshotted after the first and the last run and the object kinds that grew most are listed,
// which is how one finds what the page keeps per key.
//
//   npm run build && node bench/soak_heap_bench.mjs SCRIPT.brevane [ROUNDS]   (from apps/desktop/ui)
//
// BREVANE_UI_DIST names another build folder than dist/. Nothing here passes or fails.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import {
  buildTestPage,
  fakeOpenHost,
  launchBenchChromium,
  openEditorPage,
  openServedPage,
  printMachine,
} from "./benchBrowser.mjs";
import { vocabulary, writerKeys } from "./writerKeys.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const distDir = process.env.BREVANE_UI_DIST ?? join(uiDir, "dist");
const peerRoot = join(uiDir, "bench/plainProseMirror");
const heapDiff = process.env.BREVANE_HEAP_DIFF === "1";
const allocations = process.env.BREVANE_HEAP_SAMPLING === "1";
const runLength = 1_000;

/** Puts the caret at the end of the first block matching `selector` after page 60's gap. */
function caretOnPage60(page, selector) {
  return page.evaluate((selector) => {
    const gap = document.querySelector(".bv-page-gap[data-page='60']");
    const blocks = [...document.querySelectorAll(selector)];
    const index = gap
      ? blocks.findIndex((b) => gap.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING)
      : Math.floor(blocks.length / 2);
    const block = blocks[index];
    const editable = block.closest("[contenteditable=true]");
    editable.focus();
    const range = document.createRange();
    range.selectNodeContents(block);
    range.collapse(false);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    return index;
  }, selector);
}

/** Types `keys` in the page, each after the previous one has been painted. */
function typeInPage(page, keys) {
  return page.evaluate(async (keys) => {
    const view = document.querySelector(".ProseMirror");
    const painted = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    for (const key of keys) {
      if (key === "\n")
        view.dispatchEvent(
          new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }),
        );
      else if (key === "\b") document.execCommand("delete", false);
      else document.execCommand("insertText", false, key);
      await painted();
    }
  }, keys.join("").split(""));
}

/** Heap in use after a full collection, with the DOM's node and listener counts. */
async function measure(cdp) {
  await cdp.send("HeapProfiler.collectGarbage");
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  const { nodes, jsEventListeners } = await cdp.send("Memory.getDOMCounters");
  return { heap: usedSize, nodes, listeners: jsEventListeners };
}

/** Count and self size of the heap's objects by kind ("Name" for objects, "(kind)" otherwise). */
async function snapshotByKind(cdp) {
  const chunks = [];
  const collect = ({ chunk }) => chunks.push(chunk);
  cdp.on("HeapProfiler.addHeapSnapshotChunk", collect);
  await cdp.send("HeapProfiler.takeHeapSnapshot", { reportProgress: false });
  cdp.off("HeapProfiler.addHeapSnapshotChunk", collect);
  const snapshot = JSON.parse(chunks.join(""));
  const fields = snapshot.snapshot.meta.node_fields;
  const types = snapshot.snapshot.meta.node_types[0];
  const [typeAt, nameAt, sizeAt] = ["type", "name", "self_size"].map((f) => fields.indexOf(f));
  const kinds = new Map();
  for (let i = 0; i < snapshot.nodes.length; i += fields.length) {
    const type = types[snapshot.nodes[i + typeAt]];
    const kind =
      type === "object" || type === "closure"
        ? `${snapshot.strings[snapshot.nodes[i + nameAt]]}${type === "closure" ? "()" : ""}`
        : `(${type})`;
    const entry = kinds.get(kind) ?? { count: 0, size: 0 };
    entry.count += 1;
    entry.size += snapshot.nodes[i + sizeAt];
    kinds.set(kind, entry);
  }
  return kinds;
}

/** The functions that allocated most (garbage included) while the profile was sampled. */
async function printAllocations(cdp, keys) {
  const { profile } = await cdp.send("HeapProfiler.getSamplingProfile");
  await cdp.send("HeapProfiler.stopSampling");
  const byFunction = new Map();
  const walk = (node) => {
    const { functionName, url, lineNumber, columnNumber } = node.callFrame;
    const where = `${functionName || "(anonymous)"} ${url.split("/").pop()}:${lineNumber + 1}:${columnNumber + 1}`;
    byFunction.set(where, (byFunction.get(where) ?? 0) + node.selfSize);
    node.children.forEach(walk);
  };
  walk(profile.head);
  const rows = [...byFunction].sort((a, b) => b[1] - a[1]);
  const total = rows.reduce((sum, [, size]) => sum + size, 0);
  console.log(
    `  allocated over ${keys} keys: ${(total / keys / 1024).toFixed(1)} KB per key; most by:`,
  );
  for (const [where, size] of rows.slice(0, 25))
    console.log(`    ${(size / keys / 1024).toFixed(2).padStart(8)} KB/key  ${where}`);
}

function printGrowth(first, last, rounds) {
  const rows = [...last].map(([kind, { count, size }]) => {
    const before = first.get(kind) ?? { count: 0, size: 0 };
    return { kind, count: count - before.count, size: size - before.size };
  });
  rows.sort((a, b) => b.size - a.size);
  console.log(`  kinds that grew most over ${rounds - 1} runs (count, bytes):`);
  for (const row of rows.slice(0, 25))
    console.log(
      `    ${row.kind.slice(0, 60).padEnd(60)} ${String(row.count).padStart(8)} ${row.size}`,
    );
}

/** Types ROUNDS runs of `keys` into `page` and prints what the heap held after each. */
async function soak(label, page, selector, keys, rounds) {
  const cdp = await page.context().newCDPSession(page);
  const index = await caretOnPage60(page, selector);
  await typeInPage(page, keys.slice(0, 20));
  const figures = [];
  let first;
  for (let round = 0; round < rounds; round += 1) {
    if (allocations && round === 1)
      await cdp.send("HeapProfiler.startSampling", {
        samplingInterval: 16384,
        includeObjectsCollectedByMajorGC: true,
        includeObjectsCollectedByMinorGC: true,
      });
    await typeInPage(page, keys.slice(round * runLength, (round + 1) * runLength));
    if (allocations && round === 1) await printAllocations(cdp, runLength);
    figures.push(await measure(cdp));
    if (heapDiff && round === 0) first = await snapshotByKind(cdp);
  }
  const mb = (bytes) => (bytes / 1_048_576).toFixed(2);
  console.log(`${label} (caret in block ${index}):`);
  figures.forEach((f, i) =>
    console.log(
      `  after ${(i + 1) * runLength} keys: heap ${mb(f.heap)} MB, ${f.nodes} DOM nodes, ${f.listeners} listeners`,
    ),
  );
  if (rounds > 1) {
    const growth = (figures.at(-1).heap - figures[0].heap) / (rounds - 1);
    console.log(`  heap growth per 1,000 keys after the first 1,000: ${mb(growth)} MB`);
  }
  if (heapDiff && rounds > 1) printGrowth(first, await snapshotByKind(cdp), rounds);
}

async function main() {
  const [file, count] = process.argv.slice(2);
  if (!file) throw new Error("usage: node bench/soak_heap_bench.mjs SCRIPT.brevane [ROUNDS]");
  const rounds = Number(count ?? 6);
  const document = JSON.parse(readFileSync(file, "utf8"));
  const keys = writerKeys(vocabulary(document), rounds * runLength);
  const dir = mkdtempSync(join(tmpdir(), "brevane-soak-heap-bench-"));
  const browser = await launchBenchChromium();
  try {
    await buildTestPage(peerRoot, "plainProseMirror.html", join(dir, "peer"));
    printMachine(browser);
    console.log(
      `script: ${document.project.elements.length} elements; ${rounds} runs of 1,000 keys`,
    );

    const app = await openServedPage(browser, {
      dir: distDir,
      options: { viewport: { width: 1400, height: 900 } },
      init: [fakeOpenHost, [(doc) => (window.__benchDocument = doc), document]],
    });
    await app.waitForFunction(() => document.body.dataset.hostReady !== undefined);
    await app.keyboard.press("Control+o");
    await app.waitForFunction(() => document.querySelector(".bv-page-gap[data-page='60']"), null, {
      timeout: 300_000,
    });
    await soak("application", app, ".screenplay-element--action", keys, rounds);
    await app.context().close();

    const peer = await openEditorPage(browser, {
      dir: join(dir, "peer"),
      document,
      hash: "",
      html: "plainProseMirror.html",
    });
    await soak("plain ProseMirror", peer, ".ProseMirror > *", keys, rounds);
    await peer.context().close();
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
