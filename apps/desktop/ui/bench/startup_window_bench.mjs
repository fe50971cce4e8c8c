#!/usr/bin/env node
// Start-up and memory of the desktop window (WebKitGTK), each beside a bare WebKitGTK window
// (bench/bare_window.cpp, built with -DBREVANE_BENCH=ON) on the same screen:
//
//   xvfb-run -a -s "-screen 0 1440x900x24" node bench/startup_window_bench.mjs \
//     SCRIPT.brevane BREVANE BARE_WINDOW [RUNS]   (from apps/desktop/ui; RUNS defaults to 9)
//
// Start-up: from the process's spawn to the first contentful paint of its page, the Home screen
// for the program and a small page for the peer, RUNS times each in turns (after one start of
// each that is not counted, which fills the caches of the disk and of the web view's profile).
// The program runs in its held smoke-test mode in one home folder kept between the runs, as a
// writer's profile is; its page answers its own paint time. Each start also splits into the
// native start (spawn to the page's time origin, when the web process begins to load it), the
// loading and evaluation of the page's scripts (to the end of DOMContentLoaded) and the rest
// (the first render and the paint).
//
// Memory: the resident memory (VmRSS) of the program and of its web process with SCRIPT open
// (opened as page_view_window.mjs does, with its first spelling pass drawn, then idle), beside
// the bare window holding plain ProseMirror on the same texts (bench/plainProseMirror). Then the
// program's JavaScript heap and the rest of its web process by the web inspector's memory
// categories. Nothing here passes or fails.

import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createInterface } from "node:readline";
import {
  startHeldWindow,
  residentMb,
  until,
  webProcess,
} from "../../host/tests/window_harness.mjs";
import { openedScript, peerScript, scriptWindow, spellingDrawn } from "./page_view_window.mjs";
import { freePort, inspectPage } from "./webInspector.mjs";

const [file, brevane, bare, count = "9"] = process.argv.slice(2);
if (!file || !brevane || !bare) {
  throw new Error("usage: startup_window_bench.mjs SCRIPT.brevane BREVANE BARE_WINDOW [RUNS]");
}
const runs = Number(count);
const now = () => performance.timeOrigin + performance.now();

/** The program's home folders under `home`, as the window tests keep them. */
const homeEnv = (home) => ({
  HOME: home,
  XDG_DATA_HOME: join(home, "data"),
  XDG_CACHE_HOME: join(home, "cache"),
  XDG_CONFIG_HOME: join(home, "config"),
});

// Runs in the program's page once it answers: its time origin, the first contentful paint and
// the end of DOMContentLoaded (the page's module scripts loaded and evaluated), after the
// origin; null until the paint is there.
const paintTimes = `
  const paint = performance.getEntriesByName("first-contentful-paint")[0];
  if (!paint || !document.querySelector("main.home")) return null;
  const [navigation] = performance.getEntriesByType("navigation");
  return { origin: performance.timeOrigin, paint: paint.startTime,
    scriptsEnd: navigation.domContentLoadedEventEnd };`;

/** One start of the program: spawn to first paint, and its parts. */
async function programStart(home) {
  const spawned = now();
  const run = await startHeldWindow(resolve(brevane), homeEnv(home));
  try {
    const times = await until("the first paint", () => run.page(paintTimes));
    return split(spawned, times);
  } finally {
    await run.close();
  }
}

/** The lines a held bare window prints, and the window itself. */
function startBare(page, hold) {
  const child = spawn(resolve(bare), hold ? [page, "--hold"] : [page], {
    stdio: ["pipe", "pipe", "inherit"],
  });
  const lines = [];
  createInterface({ input: child.stdout }).on("line", (line) => lines.push(line));
  const exited = new Promise((done) => child.on("exit", done));
  const line = (prefix) =>
    until(`the bare window's ${prefix}`, () => lines.find((found) => found.startsWith(prefix)));
  return { child, line, exited };
}

/** One start of the bare window on `page`: spawn to first paint. */
async function bareStart(page) {
  const spawned = now();
  const window = startBare(page, false);
  const [origin, paint] = (await window.line("first-paint: ")).split(" ").slice(1).map(Number);
  await window.exited;
  return split(spawned, { origin, paint, scriptsEnd: 0 });
}

function split(spawned, { origin, paint, scriptsEnd }) {
  const native = origin - spawned;
  return {
    total: native + paint,
    native,
    scripts: scriptsEnd,
    rest: paint - scriptsEnd,
  };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const ms = (values) => `${median(values).toFixed(0)} ms median, ${mean(values).toFixed(0)} ms mean`;
const mb = (value) => `${value.toFixed(0)} MB`;

// Runs in a page: waits for a quiet period, twenty frames in a row that came on time (the
// engine has no idle callbacks), and then two seconds more for the collector.
const idle = `
  for (let calm = 0, last = performance.now(); calm < 20; ) {
    await new Promise((done) => requestAnimationFrame(done));
    const at = performance.now();
    calm = at - last < 20 ? calm + 1 : 0;
    last = at;
  }
  await new Promise((done) => setTimeout(done, 2000));
  return true;`;

async function startUp(work) {
  const home = join(work, "home");
  mkdirSync(home);
  const page = join(work, "bare.html");
  writeFileSync(
    page,
    `<!doctype html><html lang="en"><head><meta charset="UTF-8"><title>Bare</title></head>` +
      `<body><h1>Home</h1><p>A bare WebKitGTK window.</p></body></html>`,
  );
  await programStart(home);
  await bareStart(page);
  const program = [];
  const peer = [];
  for (let i = 0; i < runs; i++) {
    program.push(await programStart(home));
    peer.push(await bareStart(page));
  }
  const figure = (key) => [program.map((run) => run[key]), peer.map((run) => run[key])];
  const [programTotal, peerTotal] = figure("total");
  console.log(`start-up, spawn to first paint, ${runs} runs each in turns:`);
  console.log(`  application (Home screen): ${ms(programTotal)}`);
  console.log(`  bare WebKitGTK window: ${ms(peerTotal)}`);
  console.log(
    `  ratio: ${(median(programTotal) / median(peerTotal)).toFixed(2)}× by medians, ${(mean(programTotal) / mean(peerTotal)).toFixed(2)}× by means`,
  );
  console.log(`start-up parts, application beside the bare window:`);
  const [programNative, peerNative] = figure("native");
  console.log(`  spawn to the page's time origin: ${ms(programNative)} (bare ${ms(peerNative)})`);
  console.log(`  page's scripts loaded and run: ${ms(figure("scripts")[0])}`);
  const [programRest, peerRest] = figure("rest");
  console.log(`  then to first paint: ${ms(programRest)} (bare ${ms(peerRest)})`);
}

// Runs in the bare window's page: the peer's style and script read from files beside it, the
// document's texts from doc.js, and a line to the program once the editor is painted.
const peerPage = `<!doctype html><html lang="en"><head><meta charset="UTF-8">
<title>Plain ProseMirror</title><link rel="stylesheet" href="peer.css"></head>
<body><div id="editor"></div><script src="doc.js"></script><script src="peer.js"></script>
<script>window.editorPage.firstPaint.then(() =>
  window.webkit.messageHandlers.bench.postMessage("ready"));</script></body></html>`;

/** VmRSS of the bare window and its web process with plain ProseMirror on the script's texts. */
async function peerMemory(work) {
  const dir = join(work, "peer");
  const peer = await peerScript(dir);
  writeFileSync(join(dir, "peer.js"), peer.code);
  writeFileSync(join(dir, "peer.css"), peer.css);
  writeFileSync(join(dir, "doc.js"), `window.__editorDocument = ${readFileSync(file, "utf8")};`);
  writeFileSync(join(dir, "index.html"), peerPage);
  const window = startBare(join(dir, "index.html"), true);
  try {
    await window.line("page: ready");
    // The peer's page has no idle work of its own; the wait matches the program's settling.
    await new Promise((done) => setTimeout(done, 5000));
    return { host: residentMb(window.child.pid), web: residentMb(webProcess(window.child.pid)) };
  } finally {
    window.child.stdin.end();
    await window.exited;
  }
}

/** The web inspector's memory categories of the page, in MB, from one tracking update. */
async function memoryCategories(port) {
  const inspector = await inspectPage(port);
  try {
    inspector.events.length = 0;
    await inspector.send("Memory.startTracking");
    const update = await until("a memory update", () =>
      inspector.events.find((event) => event.method === "Memory.trackingUpdate"),
    );
    await inspector.send("Memory.stopTracking");
    return Object.fromEntries(
      update.params.event.categories.map((category) => [category.type, category.size / 2 ** 20]),
    );
  } finally {
    inspector.close();
  }
}

/** VmRSS of the program and its web process with the script open and idle; the heap's share. */
async function programMemory() {
  const port = await freePort();
  process.env.WEBKIT_INSPECTOR_HTTP_SERVER = `127.0.0.1:${port}`;
  const { run, end } = await scriptWindow(brevane, file);
  delete process.env.WEBKIT_INSPECTOR_HTTP_SERVER;
  try {
    await run.page(`${openedScript} ${spellingDrawn} return true;`);
    await run.page(idle);
    const resident = { host: residentMb(run.pid), web: residentMb(webProcess(run.pid)) };
    let categories = null;
    try {
      categories = await memoryCategories(port);
    } catch (error) {
      console.log(`  (no memory categories from the inspector: ${error.message})`);
    }
    return { ...resident, categories };
  } finally {
    await end();
  }
}

async function memory(work) {
  const program = await programMemory();
  const peer = await peerMemory(work);
  const programSum = program.host + program.web;
  const peerSum = peer.host + peer.web;
  console.log(`resident memory (VmRSS) with the feature script open, settled:`);
  console.log(`  application, host: ${mb(program.host)} (bare window ${mb(peer.host)})`);
  console.log(
    `  application, web process: ${mb(program.web)} (bare window ${mb(peer.web)}, ${(program.web / peer.web).toFixed(2)}×)`,
  );
  console.log(`  application, both: ${mb(programSum)} (bare window ${mb(peerSum)})`);
  console.log(`  over the bare window: ${mb(programSum - peerSum)}`);
  if (program.categories) {
    console.log(`application's web process by the inspector's categories:`);
    for (const [type, size] of Object.entries(program.categories)) {
      console.log(`  ${type}: ${mb(size)}`);
    }
  }
}

const work = mkdtempSync(join(tmpdir(), "startup-bench-"));
try {
  await startUp(work);
  await memory(work);
} finally {
  rmSync(work, { recursive: true, force: true });
}
