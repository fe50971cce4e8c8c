// Where the desktop window's JavaScript time goes while a writer types (a developer tool, not a
// benchmark): the program starts with its remote inspector on a free loopback port, opens the
// feature script as page_view_window.mjs does, and types at the first dialogue of page 60 under
// the engine's sampling profiler — the keys alone, then Enter and Backspace — and then the same
// into plain ProseMirror over it. Each table counts samples by function, its own time ("self")
// and with what it calls ("total"); a native frame's samples (Selection.collapse, say) hold the
// style and layout it forced. For readable names build the interface without minifying and
// point BREVANE_UI_DIST at it:
//   npx vite build --outDir /tmp/dist-names --minify false
//   (configure a Release build with -DBREVANE_UI_DIST=/tmp/dist-names)
//   xvfb-run -a -s "-screen 0 1440x900x24" node bench/window_profile.mjs SCRIPT.brevane \
//     --webkit build-names/bin/brevane [ROWS]
// BREVANE_PROFILE_OUT=FILE also writes every sample's stack there, as JSON by table title.

import { writeFileSync } from "node:fs";
import { freePort, inspectPage } from "./webInspector.mjs";
import {
  openedScript,
  scriptWindow,
  spellingDrawn,
  typing,
  windowBenchArgs,
} from "./page_view_window.mjs";

const { file, count, brevane } = windowBenchArgs(
  "node bench/window_profile.mjs SCRIPT.brevane --webkit BREVANE [ROWS]",
);
if (!brevane) throw new Error("window_profile.mjs profiles the desktop window: --webkit BREVANE");
const rows = Number(count ?? 30);
const keys = Array.from({ length: 50 }, (_, i) => "so i said it again. "[i % 20]);

// The element typing() puts the caret in: the first dialogue after page 60's gap.
const onPage60 = `
  const gap = view.querySelector(".bv-page-gap[data-page='60']");
  const editable = [...view.children].filter((child) => child.contentEditable !== "false");
  return editable.findIndex((child) => (gap.compareDocumentPosition(child) & 4) &&
    child.classList.contains("screenplay-element--dialogue"));`;

const profiles = [];
const port = await freePort();
process.env.WEBKIT_INSPECTOR_HTTP_SERVER = `127.0.0.1:${port}`;
const { run, putPeerOver, end } = await scriptWindow(brevane, file);
try {
  const index = await run.page(`${openedScript} ${spellingDrawn} ${onPage60}`);
  const inspector = await inspectPage(port);
  // One profile per short run: a profile's samples come back in one message.
  const profiled = async (opened, runs, keysOfRun, enters) => {
    const samples = [];
    for (let i = 0; i < runs; i++) {
      inspector.events.length = 0;
      await inspector.send("ScriptProfiler.startTracking", { includeSamples: true });
      await run.page(typing(opened, index, keysOfRun, enters));
      await inspector.send("ScriptProfiler.stopTracking");
      while (!inspector.events.some((e) => e.method === "ScriptProfiler.trackingComplete")) {
        await new Promise((done) => setTimeout(done, 50));
      }
      const complete = inspector.events.find((e) => e.method === "ScriptProfiler.trackingComplete");
      samples.push(...complete.params.samples.stackTraces.map((trace) => trace.stackFrames));
    }
    return samples;
  };
  const measure = async (name, opened) => {
    report(`${name}, ${keys.length * 4} keys`, await profiled(opened, 4, keys, 0));
    report(`${name}, 40 Enter and 40 Backspace`, await profiled(opened, 4, [], 10));
  };
  await run.page("await new Promise((done) => setTimeout(done, 3000)); return true;");
  await measure("application", "const view = editor();");
  await putPeerOver();
  await measure("plain ProseMirror", "const view = window.editorPage.view.dom;");
  inspector.close();
  if (process.env.BREVANE_PROFILE_OUT) {
    writeFileSync(process.env.BREVANE_PROFILE_OUT, JSON.stringify(Object.fromEntries(profiles)));
  }
} finally {
  await end();
}

/** Prints the `rows` functions with the most samples, by their own samples and by all. */
function report(title, stacks) {
  profiles.push([title, stacks]);
  const name = (frame) =>
    `${frame.name || "(anonymous)"} ${frame.url.replace(/^.*\/assets\//, "")}:${frame.line}`;
  const own = new Map();
  const total = new Map();
  const add = (map, key) => map.set(key, (map.get(key) ?? 0) + 1);
  for (const frames of stacks) {
    if (frames.length > 0) add(own, name(frames[0]));
    for (const key of new Set(frames.map(name))) add(total, key);
  }
  const top = (map) => [...map].sort((a, b) => b[1] - a[1]).slice(0, rows);
  console.log(`\n${title}: ${stacks.length} samples`);
  const left = top(own);
  const right = top(total);
  console.log(`${"self".padStart(7)}  ${"".padEnd(52)} ${"total".padStart(7)}`);
  for (let i = 0; i < Math.max(left.length, right.length); i++) {
    const [a, an] = left[i] ?? ["", ""];
    const [b, bn] = right[i] ?? ["", ""];
    console.log(
      `${String(an).padStart(7)}  ${a.slice(0, 52).padEnd(52)} ${String(bn).padStart(7)}  ${b.slice(0, 60)}`,
    );
  }
}
