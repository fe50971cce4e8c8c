#!/usr/bin/env node
// Moving the caret in the whole built application on the generated feature script: move to paint
// for moves from one element into the next (nearly always an element of another type, so the
// ribbon's element picker follows) and for moves within one element (same type: the ribbon stays
// as it is), beside plain ProseMirror making the same moves in the same texts. In headless
// Chromium, and with --webkit in the desktop window (WebKitGTK).
//
//   npm run build && node bench/caret_move_bench.mjs SCRIPT.brevane [MOVES] [--webkit BREVANE]
//                                                                    (from apps/desktop/ui)
//
// With --webkit run it under a virtual X server (xvfb-run -a node …); the window is the desktop
// program BREVANE's held smoke-test mode, with the peer put over the application in the same
// window (see page_view_window.mjs). BREVANE_UI_DIST names another build folder than dist/ for
// the Chromium runs, as for the browser tests. SCRIPT.brevane comes from the native generator
// (build/bin/brevane-feature-script OUT.brevane).
//
// A move puts the page's selection where an arrow key or a click puts it, starting from the first
// element of page 60: to the start of the next element, then to its end. Move to paint runs from
// the selection change to a task posted from the first animation frame after the editor has taken
// the move in (and, in the application, the ribbon shows the new element type), which runs once
// that frame has been painted. Between moves there is a pause of 0 to 20 ms (fixed sequence);
// the first ten moves are not counted. Nothing here passes or fails.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import {
  buildTestPage,
  fakeOpenHost,
  launchBenchChromium,
  medianAndP95,
  openEditorPage,
  openServedPage,
  printMachine,
} from "./benchBrowser.mjs";
import { openedScript, scriptWindow, windowBenchArgs } from "./page_view_window.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const distDir = process.env.BREVANE_UI_DIST ?? join(uiDir, "dist");
const peerRoot = join(uiDir, "bench/plainProseMirror");

/** The application's editor with page 60 drawn, in `view` (Chromium; the window has its own). */
const appOpened = `
  const view = document.querySelector(".ProseMirror");`;

/** The peer's editor, in `view`. */
const peerOpened = `
  const view = window.editorPage.view.dom;`;

/** True once the ribbon's element picker shows the type of `element`. */
const ribbonShows = `(element) => {
    const picker = document.querySelector('select[aria-label="Active screenplay element type"]');
    if (!picker) throw new Error("the ribbon's element picker is folded away: the window is too narrow");
    return picker.value === element.dataset.elementType;
  }`;

// Runs in the page after OPENED has set `view`: makes the moves from the first element after the
// gap before page 60 (in the peer, from element START) until COUNT of each kind are taken, waiting
// for CAUGHT_UP(element) before the painted frame is counted. The types of the elements come from
// the application's DOM, or TYPES for the peer. Answers the samples by kind and where it started.
// Page bodies are sent as one line: no comments inside.
const moving = ({ opened, start = null, types = null, count, caughtUp = "() => true" }) => `
  ${opened}
  const blocks = [...view.children].filter((child) => child.contentEditable !== "false");
  const gap = document.querySelector(".bv-page-gap[data-page='60']");
  const first = ${start} ?? blocks.findIndex((block) =>
    gap.compareDocumentPosition(block) & Node.DOCUMENT_POSITION_FOLLOWING);
  const given = ${JSON.stringify(types)};
  const typeAt = (i) => given ? given[i - first] : blocks[i].dataset.elementType;
  const caughtUp = ${caughtUp};
  const painted = () => new Promise((done) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { channel.port1.close(); done(); };
    channel.port2.postMessage(null);
  }));
  const place = (element, atEnd) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    range.collapse(!atEnd);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  };
  view.focus();
  place(blocks[first], false);
  await painted();
  await painted();
  const other = [];
  const same = [];
  const count = ${count};
  let moves = 0;
  let i = first + 1;
  for (; other.length < count || same.length < count; i++) {
    if (i >= blocks.length) throw new Error("the script ended before the moves did");
    for (const atEnd of [false, true]) {
      await new Promise((done) => setTimeout(done, (moves * 7) % 21));
      const taken = new Promise((done) =>
        document.addEventListener("selectionchange", done, { once: true }));
      const started = performance.now();
      place(blocks[i], atEnd);
      await taken;
      await painted();
      for (let frame = 0; !caughtUp(blocks[i]); frame++) {
        if (frame === 600) throw new Error("the move was not taken in");
        await painted();
      }
      const elapsed = performance.now() - started;
      moves += 1;
      if (moves <= 10) continue;
      const kind = !atEnd && typeAt(i) !== typeAt(i - 1) ? other : same;
      if (kind.length < count) kind.push(elapsed);
    }
  }
  const types = blocks.slice(first, i).map((block) => block.dataset.elementType);
  return { first, types, other, same };`;

/** The application in Chromium with `document` open and page 60 drawn. */
async function openApp(browser, document) {
  const setDocument = (doc) => {
    window.__benchDocument = doc;
  };
  const page = await openServedPage(browser, {
    dir: distDir,
    options: { viewport: { width: 1400, height: 900 } },
    init: [fakeOpenHost, [setDocument, document]],
  });
  await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
  await page.keyboard.press("Control+o");
  await page.waitForFunction(() => document.querySelector(".bv-page-gap[data-page='60']"), null, {
    timeout: 300_000,
  });
  return page;
}

const inChromium = (page, body) => page.evaluate(`(async () => { ${body} })()`);

/** The application's moves, then the peer's over the same elements, in Chromium. */
async function chromiumMoves(browser, document, peerDir, count) {
  const app = await openApp(browser, document);
  const ours = await inChromium(app, moving({ opened: appOpened, count, caughtUp: ribbonShows }));
  await app.context().close();
  const peer = await openEditorPage(browser, {
    dir: peerDir,
    document,
    hash: "",
    html: "plainProseMirror.html",
  });
  const theirs = await inChromium(
    peer,
    moving({ opened: peerOpened, start: ours.first, types: ours.types, count }),
  );
  await peer.context().close();
  return { ours, theirs };
}

/** The same in the desktop program `brevane`'s window. */
async function windowMoves(brevane, scriptFile, count) {
  const { run, putPeerOver, end } = await scriptWindow(brevane, scriptFile);
  try {
    const ours = await run.page(moving({ opened: openedScript, count, caughtUp: ribbonShows }));
    await putPeerOver();
    const theirs = await run.page(
      moving({ opened: peerOpened, start: ours.first, types: ours.types, count }),
    );
    return { ours, theirs };
  } finally {
    await end();
  }
}

function printMoves(heading, { ours, theirs }) {
  const summary = (values) => `${medianAndP95(values)}, max ${Math.max(...values).toFixed(2)} ms`;
  console.log(`${heading}:`);
  console.log(`  application, into another element type: ${summary(ours.other)}`);
  console.log(`  application, same element type:         ${summary(ours.same)}`);
  console.log(`  plain ProseMirror, into the next element: ${summary(theirs.other)}`);
  console.log(`  plain ProseMirror, within an element:     ${summary(theirs.same)}`);
}

async function main() {
  const { file, count, brevane } = windowBenchArgs(
    "node bench/caret_move_bench.mjs SCRIPT.brevane [MOVES] [--webkit BREVANE]",
  );
  const moves = Number(count ?? 100);
  const document = JSON.parse(readFileSync(file, "utf8"));
  const dir = mkdtempSync(join(tmpdir(), "brevane-caret-move-bench-"));
  const browser = await launchBenchChromium();
  try {
    await buildTestPage(peerRoot, "plainProseMirror.html", join(dir, "peer"));
    const chromium = await chromiumMoves(browser, document, join(dir, "peer"), moves);
    printMachine(browser);
    console.log(
      `script: ${document.project.elements.length} elements; ${moves} moves of each kind from element ${chromium.ours.first}, page 60`,
    );
    printMoves("move to paint in Chromium", chromium);
    if (brevane) {
      printMoves(
        "move to paint in the desktop window (WebKitGTK)",
        await windowMoves(brevane, file, moves),
      );
    }
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
