// The page view's keystroke to paint in the desktop window (WebKitGTK), for page_view_bench.mjs
// (caret_move_bench.mjs uses the same window and peer):
// the held smoke-test mode of the desktop program opens the script through its test dialog path,
// typing waits for the first spelling pass to be drawn (it redraws the whole script once, which
// is not typing), the caret goes to the end of element `index` and characters are typed with the
// engine's own insertText command (what a key press does once it reaches the page). Keystroke to
// paint runs from the command to a task posted from the next animation frame, which runs once
// that frame has been painted. The frame is asked for before the key, as a key event listener
// would: its task then comes before any the editor posts from that frame for work after the
// paint (views that follow typing), which the key does not wait for. The time splits into the
// engine's insertText (the command's own time), the editor's transaction (the mutation observers
// that run right after it) and the rest. The peer, plain ProseMirror on the same texts
// (bench/plainProseMirror, built as a browser script), is then put over the application in the
// same window and typed into the same way, the two taking turns (see `windowTyping`).

import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");

/** The peer as one browser script and its style sheet. */
export async function peerScript(dir) {
  const root = join(uiDir, "bench/plainProseMirror");
  await build({
    configFile: false,
    root,
    logLevel: "silent",
    build: {
      outDir: dir,
      emptyOutDir: true,
      lib: {
        entry: join(root, "plainProseMirror.js"),
        name: "PlainProseMirror",
        formats: ["iife"],
        fileName: () => "peer.js",
      },
    },
  });
  const css = readdirSync(dir).find((name) => name.endsWith(".css"));
  return {
    code: readFileSync(join(dir, "peer.js"), "utf8"),
    css: css ? readFileSync(join(dir, css), "utf8") : "",
  };
}

/** Puts `text` into the page's `window[name]`, in pieces short enough for one command line. */
async function sendText(run, name, text) {
  const piece = 32_000;
  await run.page(`window[${JSON.stringify(name)}] = ""; return true;`);
  for (let at = 0; at < text.length; at += piece) {
    const part = JSON.stringify(text.slice(at, at + piece));
    await run.page(`window[${JSON.stringify(name)}] += ${part}; return true;`);
  }
}

// Runs in the page once the peer's style sheet and document were sent: a scrolled layer over
// the whole window for the peer to mount in, then the peer's script (sent as a page body: the
// page's security policy refuses eval).
const peerLayer = `
  const layer = document.createElement("div");
  layer.style.cssText = "position: fixed; inset: 0; overflow: auto; background: #fff; z-index: 100000";
  const mount = document.createElement("div");
  mount.id = "editor";
  const style = document.createElement("style");
  style.textContent = window.peerStyle;
  layer.append(mount);
  document.head.append(style);
  document.body.append(layer);
  window.peerLayer = layer;
  window.__editorDocument = JSON.parse(window.peerDocument);
  return true;`;

// Runs in the page (its helpers come from the window harness) after OPENED has set `view`: puts
// the caret at the end of element INDEX (the page view's widgets between elements skipped), types
// KEYS, then presses Enter and joins the new element again with Backspace ENTERS times (key
// events, as the keyboard sends them: an element put into the editor and taken out), answering
// the samples but those of the first SKIP keys. Page bodies are sent as one line: no comments
// inside.
export const typing = (opened, index, keys, enters = 40, skip = 10) => `
  ${opened}
  const element = [...view.children].filter((child) => child.contentEditable !== "false")[${index}];
  const before = element.textContent.length;
  const range = document.createRange();
  range.selectNodeContents(element);
  range.collapse(false);
  view.focus();
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  const painted = () => new Promise((done) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { channel.port1.close(); done(); };
    channel.port2.postMessage(null);
  }));
  await painted();
  const samples = [];
  const keys = ${JSON.stringify(keys)};
  for (let i = 0; i < keys.length; i++) {
    await new Promise((done) => setTimeout(done, (i * 7) % 21));
    const frame = painted();
    const pressed = performance.now();
    document.execCommand("insertText", false, keys[i]);
    const inserted = performance.now();
    await null;
    const transacted = performance.now();
    await frame;
    samples.push([performance.now() - pressed, inserted - pressed, transacted - inserted]);
  }
  if (element.textContent.length !== before + keys.length) throw new Error("the keys went astray");
  const elements = view.childElementCount;
  const enter = [];
  const join = [];
  for (let i = 0; i < ${enters}; i++) {
    for (const [key, times] of [["Enter", enter], ["Backspace", join]]) {
      await new Promise((done) => setTimeout(done, (i * 7) % 21));
      const frame = painted();
      const pressed = performance.now();
      keydown(view, key);
      await frame;
      times.push(performance.now() - pressed);
    }
  }
  if (view.childElementCount !== elements) throw new Error("Enter and Backspace went astray");
  return { keys: samples.slice(${skip}), enter, join };`;

/** Opens the script and waits for its page 60, leaving the editor's element in `view`. */
export const openedScript = `
  press("Open Existing");
  const view = await wait("the script's pages", () =>
    document.querySelector(".bv-page-gap[data-page='60']") && editor());`;

// After OPENED: the first spelling marks drawn, or 30 seconds passed for a script without any.
export const spellingDrawn = `
  for (let i = 0; i < 600 && !view.querySelector(".tovikcheck-error"); i++) {
    await new Promise((done) => setTimeout(done, 50));
  }`;

/**
 * The desktop program `brevane` started on a copy of the script in `scriptFile` (nothing opened
 * yet: `openedScript` opens it), in the home folder `home` as Bench.brevane. `putPeerOver()` puts
 * plain ProseMirror on the same texts over the application, in `window.editorPage`; `end()` stops
 * the program and removes its home folder.
 */
export async function scriptWindow(brevane, scriptFile) {
  const { startHeldWindow } = await import("../../host/tests/window_harness.mjs");
  const home = mkdtempSync(join(tmpdir(), "page-view-bench-home-"));
  const file = join(home, "Bench.brevane");
  copyFileSync(scriptFile, file);
  const run = await startHeldWindow(resolve(brevane), {
    HOME: home,
    XDG_DATA_HOME: join(home, "data"),
    XDG_CACHE_HOME: join(home, "cache"),
    XDG_CONFIG_HOME: join(home, "config"),
    BREVANE_TEST_DIALOG_PATH: file,
  });
  const end = async () => {
    await run.crash();
    rmSync(home, { recursive: true, force: true });
  };
  const putPeerOver = async () => {
    const peer = await peerScript(join(home, "peer"));
    await sendText(run, "peerStyle", peer.css);
    await sendText(run, "peerDocument", readFileSync(scriptFile, "utf8"));
    await run.page(peerLayer);
    await run.page(`${peer.code}; return true;`);
  };
  return { run, home, putPeerOver, end };
}

// For the first seconds after a script opens, frames of the window take longer (the engine is
// still painting the newly opened pages); typing is timed both then and once they are over.
const settled = `await new Promise((done) => setTimeout(done, 3000)); return true;`;

// Shows the peer's layer over the application, or takes it out of the window's layout, then
// waits for the frames that follow to be over. The application's work once typing stops (the
// pause's autosave after 1.5 s, the recovery copy after 3 s) is over before the peer's turn.
// The layer keeps its place in the peer's script: a layer taken out of the layout loses it.
const peerShown = (shown) => `
  const layer = window.peerLayer;
  if (${shown}) {
    layer.style.display = "";
    layer.scrollTop = window.peerScrollTop ?? layer.scrollTop;
  } else {
    window.peerScrollTop = layer.scrollTop;
    layer.style.display = "none";
  }
  await new Promise((done) => setTimeout(done, ${shown ? 5000 : 1000}));
  return true;`;

/** The samples of several typing runs as one. */
function joined(runs) {
  return {
    keys: runs.flatMap((run) => run.keys),
    enter: runs.flatMap((run) => run.enter),
    join: runs.flatMap((run) => run.join),
  };
}

/**
 * Keystroke to paint in the desktop program `brevane` typing `keys` at element `index` of the
 * script in `scriptFile`, in the page view and in the peer: per key, the whole time, the engine's
 * insertText and the editor's transaction (`keys`); then Enter and Backspace to paint (`enter`,
 * `join`). `opening` holds the samples of the first keys, typed as soon as the script shows.
 * Once the peer is in the window the two take turns, a part of the keys each, so that a machine
 * busier for a while slows both alike. The first ten keys warm each up and are not timed, nor
 * are the first two of each later turn: the first frame after a pause of a second is slow.
 */
export async function windowTyping(brevane, scriptFile, index, keys, turns = 5) {
  const { run, putPeerOver, end } = await scriptWindow(brevane, scriptFile);
  try {
    const first = keys.slice(0, 40);
    const opening = await run.page(typing(openedScript + spellingDrawn, index, first, 0));
    await run.page(settled);
    await putPeerOver();
    const app = "const view = editor();";
    const mounted = "const view = window.editorPage.view.dom;";
    const part = Math.ceil(keys.length / turns);
    const enters = Math.ceil(40 / turns);
    const pageView = [];
    const peer = [];
    for (let turn = 0; turn < turns; turn++) {
      const typed = keys.slice(turn * part, (turn + 1) * part);
      const skip = turn === 0 ? 10 : 2;
      await run.page(peerShown(false));
      pageView.push(await run.page(typing(app, index, typed, enters, skip)));
      await run.page(peerShown(true));
      peer.push(await run.page(typing(mounted, index, typed, enters, skip)));
    }
    return { pageView: { ...joined(pageView), opening: opening.keys }, peer: joined(peer) };
  } finally {
    await end();
  }
}

/**
 * The command line of a benchmark that can also run in the window: SCRIPT.brevane, a count and
 * `--webkit BREVANE` anywhere; throws `usage` when the script or the program is missing.
 */
export function windowBenchArgs(usage) {
  const args = process.argv.slice(2);
  const webkit = args.indexOf("--webkit");
  const brevane = webkit >= 0 ? args.splice(webkit, 2)[1] : null;
  const [file, count] = args;
  if (!file || (webkit >= 0 && !brevane)) throw new Error(`usage: ${usage}`);
  return { file, count, brevane };
}
