#!/usr/bin/env node
// A long writing session in the desktop window (WebKitGTK): KEYS keys (default 20,000) typed as
// a writer types them, in runs of 1,000 with a rest after each, into an action paragraph at the
// top of page 60 of the script, in one process with the page view on. Words come from the
// script's own text, a sentence ends with Enter about every other time, and about one key in
// thirty is a wrong letter taken back with Backspace. Autosave is set to "Every minute" in
// Preferences first, so that both the recovery copy (written once the writer rests) and the
// script's own file (saved once a minute) move along.
//
// After each run of 1,000 keys: its key-to-paint median, the resident memory (VmRSS) of the
// program and of its web process once the page is idle, and how long the rest took until a copy
// on disk (the recovery copy or the script's file) held the last words typed. The figures
// compared are the first and the last 1,000 keys' medians and the memory after the first 1,000
// keys and after the run. Beside them: plain ProseMirror put over the application in the same
// window, typed into with the first run's keys.
//
//   xvfb-run -a node bench/soak_window_bench.mjs SCRIPT.brevane BREVANE [KEYS]   (from apps/desktop/ui)
//
// Keys go in as in page_view_window.mjs: the engine's insertText for a character, its delete
// command for Backspace and a key event for Enter; key to paint runs to a task posted from the
// next animation frame, asked for before the key. Nothing here passes or fails; the run stops when a key goes astray or
// no copy catches up within a minute.

import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { recoveryCopies, residentMb, until, webProcess } from "../../host/tests/window_harness.mjs";
import { openedScript, scriptWindow } from "./page_view_window.mjs";
import { vocabulary, writerKeys } from "./writerKeys.mjs";

const [file, brevane, count = "20000"] = process.argv.slice(2);
if (!file || !brevane) {
  throw new Error("usage: soak_window_bench.mjs SCRIPT.brevane BREVANE [KEYS]");
}
const keyCount = Number(count);
const runLength = 1_000;

// Runs in the page: types KEYS where the caret is and answers each key's time to paint, with
// the document's element count and text length before and after (the keys must account for
// both; read from the editor's own document, since the page view draws labels inside elements). Page bodies are sent as one line: no comments inside.
const typing = (view, keys) => `
  ${view}
  const editable = () => [...view.children].filter((child) => child.contentEditable !== "false");
  const measure = () => {
    const doc = view.pmViewDesc.node;
    return { elements: doc.childCount, length: doc.textContent.length };
  };
  const painted = () => new Promise((done) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { channel.port1.close(); done(); };
    channel.port2.postMessage(null);
  }));
  const before = measure();
  const samples = [];
  const keys = ${JSON.stringify(keys.join(""))};
  for (let i = 0; i < keys.length; i++) {
    await new Promise((done) => setTimeout(done, (i * 7) % 21));
    const key = keys[i];
    const frame = painted();
    const pressed = performance.now();
    if (key === "\\n") keydown(view, "Enter");
    else if (key === "\\b") document.execCommand("delete", false);
    else document.execCommand("insertText", false, key);
    await frame;
    samples.push(performance.now() - pressed);
  }
  const after = measure();
  const caret = editable().findIndex((element) => element.contains(getSelection().anchorNode));
  const written = editable().slice(0, caret + 1).reverse().find((element) => element.textContent);
  const tail = written.textContent.slice(-24);
  return { samples, before, after, tail };`;

/**
 * The caret at the end of the first action paragraph of page 60, the editor focused, once the
 * page is idle (the newly opened script drawn and its first spelling pass done).
 */
const caretOnPage60 = `
  ${openedScript}
  for (let i = 0; i < 600 && !view.querySelector(".tovikcheck-error"); i++) {
    await new Promise((done) => setTimeout(done, 50));
  }
  const children = [...view.children];
  const gap = children.indexOf(document.querySelector(".bv-page-gap[data-page='60']"));
  const element = children.slice(gap).find((child) =>
    child.classList.contains("screenplay-element--action"));
  const range = document.createRange();
  range.selectNodeContents(element);
  range.collapse(false);
  view.focus();
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  if (typeof requestIdleCallback === "function") {
    await new Promise((settled) => {
      const idle = () => requestIdleCallback((deadline) =>
        deadline.timeRemaining() >= 45 ? settled() : idle());
      idle();
    });
  } else {
    for (let calm = 0, last = performance.now(); calm < 10; ) {
      await new Promise((done) => requestAnimationFrame(done));
      const now = performance.now();
      calm = now - last < 20 ? calm + 1 : 0;
      last = now;
    }
  }
  return true;`;

// Preferences' Saving section set to "Every minute", the dialog closed again.
const autosaveEveryMinute = `
  const dialog = () => document.querySelector(".settings-dialog");
  const button = await wait("the Preferences button",
    () => document.querySelector('button[aria-label="Preferences"]'));
  button.click();
  await wait("the Preferences dialog", dialog);
  press("Saving", dialog().querySelector(".settings-nav"));
  const every = await wait("the autosave choices", () => [...dialog().querySelectorAll(".settings-choice")]
    .find((label) => label.textContent === "Every minute"));
  every.querySelector("input").click();
  await wait("the choice stored", () =>
    JSON.parse(localStorage.getItem("brevane.settings") ?? "{}").autosave === "1min");
  dialog().querySelector(".dialog__close").click();
  await wait("the dialog closed", () => !dialog());
  return true;`;

/** The copies on disk that may hold the session's work: recovery copies and the script. */
function copiesOnDisk(home, script) {
  return [...recoveryCopies({ XDG_DATA_HOME: join(home, "data") }), script].flatMap((path) => {
    try {
      return [{ path, time: statSync(path).mtimeMs, text: readFileSync(path, "utf8") }];
    } catch {
      return [];
    }
  });
}

const median = (samples) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];
const mean = (samples) => samples.reduce((sum, sample) => sum + sample, 0) / samples.length;
/** A run's key-to-paint figures; performance.now() in the web view counts whole milliseconds. */
const timing = (samples) =>
  `${median(samples).toFixed(1)} ms median, ${mean(samples).toFixed(1)} ms mean`;
const mb = (value) => `${value.toFixed(0)} MB`;
const change = (from, to) => `${to >= from ? "+" : "-"}${mb(Math.abs(to - from))}`;

async function main() {
  const document = JSON.parse(readFileSync(file, "utf8"));
  const keys = writerKeys(vocabulary(document), keyCount);
  const { run, home, putPeerOver, end } = await scriptWindow(brevane, file);
  const script = join(home, "Bench.brevane");
  const web = webProcess(run.pid);
  try {
    await run.page(autosaveEveryMinute);
    await run.page(caretOnPage60);
    console.log(`soak: ${keyCount} keys in runs of ${runLength}, feature script, page 60`);
    const runs = [];
    let copies = { recovery: 0, file: 0 };
    for (let at = 0; at < keys.length; at += runLength) {
      const slice = keys.slice(at, at + runLength);
      const typed = await run.page(typing("const view = editor();", slice));
      const enters = slice.filter((key) => key === "\n").length;
      const deletes = slice.filter((key) => key === "\b").length;
      const expected = typed.before.length + slice.length - enters - 2 * deletes;
      if (
        typed.after.elements !== typed.before.elements + enters ||
        typed.after.length !== expected
      ) {
        const seen = JSON.stringify({ ...typed, samples: undefined, expected, enters, deletes });
        throw new Error(`keys ${at + 1}-${at + slice.length} went astray: ${seen}`);
      }
      // The rest: until a copy written after the last key holds the last words typed.
      const rested = Date.now();
      const copy = await until("a copy on disk with the last words", () =>
        copiesOnDisk(home, script).find(
          (found) => found.time >= rested - 1000 && found.text.includes(typed.tail.trim()),
        ),
      );
      copies[copy.path === script ? "file" : "recovery"] += 1;
      const caughtUp = Date.now() - rested;
      await run.page("await frames(); return true;");
      const entry = {
        samples: typed.samples,
        host: residentMb(run.pid),
        web: residentMb(web),
        caughtUp,
      };
      runs.push(entry);
      console.log(
        `  keys ${at + 1}-${at + slice.length}, ${typed.after.elements} elements, ${timing(typed.samples)}; host ${mb(entry.host)}, web process ${mb(entry.web)}; copy on disk after ${caughtUp} ms`,
      );
    }
    await putPeerOver();
    await run.page(
      `const view = window.editorPage.view.dom; const element = [...view.children][Math.floor(view.children.length / 2)];
       const range = document.createRange(); range.selectNodeContents(element); range.collapse(false);
       view.focus(); getSelection().removeAllRanges(); getSelection().addRange(range); return true;`,
    );
    const peer = await run.page(
      typing("const view = window.editorPage.view.dom;", keys.slice(0, runLength)),
    );
    const first = runs[0];
    const last = runs.at(-1);
    console.log(`key to paint (desktop window, page view on):`);
    const ratio = median(last.samples) / median(first.samples);
    console.log(`  application, first ${runLength} keys: ${timing(first.samples)}`);
    console.log(
      `  application, last ${runLength} keys: ${timing(last.samples)} (median ${ratio.toFixed(2)}× the first)`,
    );
    console.log(`  plain ProseMirror, the first ${runLength} keys again: ${timing(peer.samples)}`);
    console.log(`resident memory (VmRSS), after the first ${runLength} keys then after the run:`);
    console.log(
      `  host: ${mb(first.host)} then ${mb(last.host)} (${change(first.host, last.host)})`,
    );
    console.log(
      `  web process: ${mb(first.web)} then ${mb(last.web)} (${change(first.web, last.web)})`,
    );
    // A single reading can catch the web process just before its collector ran: the range
    // along the run shows whether it keeps growing.
    for (const [label, key] of [
      ["host", "host"],
      ["web process", "web"],
    ]) {
      const low = runs.reduce((a, b) => (b[key] < a[key] ? b : a));
      const high = runs.reduce((a, b) => (b[key] > a[key] ? b : a));
      const after = (entry) => `after ${(runs.indexOf(entry) + 1) * runLength} keys`;
      console.log(
        `  ${label}, lowest and highest: ${mb(low[key])} ${after(low)}, ${mb(high[key])} ${after(high)}`,
      );
    }
    console.log(
      `copies that caught up after each rest: ${copies.recovery} recovery copies, ${copies.file} saves of the file; slowest ${Math.max(...runs.map((r) => r.caughtUp))} ms`,
    );
  } finally {
    await end();
  }
}

await main();
