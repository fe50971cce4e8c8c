#!/usr/bin/env node
// Typing in the whole built application in headless Chromium: keystroke to paint for keys typed
// at the end of the first dialogue on page 60 of the generated feature script, with the title
// bar, ribbon, panels and status bar around the editor, beside plain ProseMirror typing the same
// keys into the same texts. Also whether the status bar's word count caught up with the typing.
//
//   npm run build && node bench/app_typing_bench.mjs SCRIPT.brevane [KEYSTROKES]
//                                                                    (from apps/desktop/ui)
//
// BREVANE_UI_DIST names another build folder than dist/, as for the browser tests.
// SCRIPT.brevane comes from the native generator (build/bin/brevane-feature-script OUT.brevane).
// The desktop host is a fake answering the open dialog and read_document with the script.
// Keystroke to paint runs from the key event's time stamp to a task posted from the next
// animation frame, which runs once that frame has been painted; between keys there is a pause of
// 0 to 20 ms (fixed sequence). The application types the same keys once more into a copy of the
// script with revision marks on every twelfth element and Revision Mode on, so that its margin
// marks follow the typing and the typed text is marked. Nothing here passes or fails.
// BREVANE_BENCH_PROFILE=DIR saves CPU profiles of the application's typing there, app.cpuprofile
// and revised.cpuprofile (open them in the browser's developer tools; build the UI with
// `--minify false` to read the names).

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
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

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const distDir = process.env.BREVANE_UI_DIST ?? join(uiDir, "dist");
const peerRoot = join(uiDir, "bench/plainProseMirror");

const summary = (values) => `${medianAndP95(values)}, max ${Math.max(...values).toFixed(2)} ms`;

/** The application with `document` open in its script view, page gaps drawn to page 60. */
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

/** The index among the script's elements of the first dialogue after the gap before page 60. */
function dialogueOnPage60(page) {
  return page.evaluate(() => {
    const gap = document.querySelector(".bv-page-gap[data-page='60']");
    const elements = [...document.querySelectorAll("[data-screenplay-element]")];
    return elements.findIndex(
      (element) =>
        element.dataset.elementType === "dialogue" &&
        gap.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING,
    );
  });
}

/** Puts the caret at the end of the `index`th block of `selector` and installs the probe. */
function installProbe(page, selector, index) {
  return page.evaluate(
    ({ selector, index }) => {
      const element = document.querySelectorAll(selector)[index];
      const editable = element.closest("[contenteditable=true]");
      editable.focus();
      const range = document.createRange();
      range.selectNodeContents(element);
      range.collapse(false);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      const samples = [];
      window.appTypingSamples = samples;
      editable.addEventListener(
        "keydown",
        (event) => {
          const pressed = event.timeStamp;
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => samples.push(performance.now() - pressed);
            channel.port2.postMessage(null);
          });
        },
        true,
      );
    },
    { selector, index },
  );
}

async function typeKeys(page, keys) {
  await page.evaluate(() => (window.appTypingSamples.length = 0));
  for (let i = 0; i < keys.length; i += 1) {
    await new Promise((done) => setTimeout(done, (i * 7) % 21));
    await page.keyboard.press(keys[i]);
    await page.waitForFunction((n) => window.appTypingSamples.length >= n, i + 1, {
      polling: "raf",
    });
  }
  return page.evaluate(() => [...window.appTypingSamples]);
}

/** `document` with a revision mark at the start of every twelfth element and Revision Mode on. */
function withRevisionMarks(document) {
  const project = structuredClone(document.project);
  project.elements.forEach((element, i) => {
    const length = [...element.text].length;
    if (i % 12 === 0 && length > 0)
      element.revisions = [{ set: 1, from: 0, to: Math.min(8, length) }];
  });
  const sets = [{ id: 1, name: "Blue", color: "#3b6fd8" }];
  project.settings = { ...project.settings, revisions: { mode: true, current: 1, sets } };
  return { ...document, project };
}

/** The word count the status bar shows, as a number (null when it shows none). */
function shownWords(page) {
  return page.evaluate(() => {
    const items = [...document.querySelectorAll(".status-bar .status-item")];
    const text = items.map((item) => item.textContent ?? "").find((t) => / words?\b/.test(t));
    return text ? Number(text.replace(/[^0-9]/g, "")) : null;
  });
}

/**
 * Keystroke to paint in the application with `document` open, typing `keys` on page 60, and the
 * words the status bar shows before and after; with `profile`, the typing's CPU profile is
 * written to that file.
 */
async function typeInApp(browser, document, keys, profile) {
  const app = await openApp(browser, document);
  const index = await dialogueOnPage60(app);
  const wordsBefore = await shownWords(app);
  await installProbe(app, "[data-screenplay-element]", index);
  await typeKeys(app, keys.slice(0, 10));
  const session = profile ? await app.context().newCDPSession(app) : null;
  if (session) {
    await session.send("Profiler.enable");
    await session.send("Profiler.setSamplingInterval", { interval: 100 });
    await session.send("Profiler.start");
  }
  const paint = await typeKeys(app, keys);
  if (session) {
    const { profile: taken } = await session.send("Profiler.stop");
    writeFileSync(profile, JSON.stringify(taken));
  }
  // The count may catch up a frame or two after the last key.
  await app.evaluate(() => new Promise((done) => setTimeout(done, 500)));
  const words = await shownWords(app);
  await app.context().close();
  return { index, paint, wordsBefore, words };
}

async function main() {
  const [file, count] = process.argv.slice(2);
  if (!file) throw new Error("usage: node bench/app_typing_bench.mjs SCRIPT.brevane [KEYSTROKES]");
  const keystrokes = Number(count ?? 200);
  const document = JSON.parse(readFileSync(file, "utf8"));
  const keys = Array.from({ length: keystrokes }, (_, i) => "so i said it again. "[i % 20]);
  const dir = mkdtempSync(join(tmpdir(), "brevane-app-typing-bench-"));
  const browser = await launchBenchChromium();
  try {
    await buildTestPage(peerRoot, "plainProseMirror.html", join(dir, "peer"));
    const profiles = process.env.BREVANE_BENCH_PROFILE;
    const plain = await typeInApp(
      browser,
      document,
      keys,
      profiles && join(profiles, "app.cpuprofile"),
    );
    const { index } = plain;
    const revised = await typeInApp(
      browser,
      withRevisionMarks(document),
      keys,
      profiles && join(profiles, "revised.cpuprofile"),
    );

    const peer = await openEditorPage(browser, {
      dir: join(dir, "peer"),
      document,
      hash: "",
      html: "plainProseMirror.html",
    });
    await installProbe(peer, ".ProseMirror > *", index);
    await typeKeys(peer, keys.slice(0, 10));
    const peerPaint = await typeKeys(peer, keys);
    await peer.context().close();

    printMachine(browser);
    console.log(
      `script: ${document.project.elements.length} elements; typing at the end of element ${index}, page 60`,
    );
    console.log(`keystroke to paint, ${keystrokes} keys, whole application:`);
    console.log(`  application:         ${summary(plain.paint)}`);
    console.log(`  with revision marks: ${summary(revised.paint)}`);
    console.log(`  plain ProseMirror:   ${summary(peerPaint)}`);
    console.log(`status bar words: ${plain.wordsBefore} before, ${plain.words} after typing`);
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
