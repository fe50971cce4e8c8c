// Co-writing between the desktop window (native peer links) and headless Chromium on this
// machine, through the signaling service on 127.0.0.1: a 5,000,000-character message across a
// peer link (the transport page's driver, tests/browser/collab/collab.js, in both), and a
// keystroke typed on one screen until the other has painted it, in the application in both, each
// way. Beside each, the peer: the same work between two Chromium pages.
//
//   xvfb-run -a node bench/collab_window_bench.mjs BREVANE [RUNS] [KEYS]   (from apps/desktop/ui)
//
// BREVANE is a build that honours BREVANE_TEST_SIGNALING_ENDPOINT (test and benchmark builds).
// Keystroke to paint runs from the engine's insertText on one side to a task posted from the
// next animation frame after the text showed on the other, both on the wall clock.

import { mkdtempSync, readFileSync, renameSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { build } from "vite";
import { buildTestPage, printMachine } from "./benchBrowser.mjs";
import {
  buildWebApp,
  launchPeerChromium,
  openWebApp,
  startSignaling,
  uiDir,
  windowSignaling,
} from "../../host/tests/collab_peers.mjs";
import { freshWorkFolder, startHeldWindow } from "../../host/tests/window_harness.mjs";

const [brevane, runsText = "5", keysText = "100"] = process.argv.slice(2);
if (!brevane) {
  console.error("usage: node bench/collab_window_bench.mjs BREVANE [RUNS] [KEYS]");
  process.exit(2);
}
const runs = Math.max(1, Number(runsText) || 5);
const keys = Math.max(1, Number(keysText) || 100);
const length = 5_000_000;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** A side of a pair: runs an async function body in its page. */
const chromiumSide = (page) => ({
  eval: (body) => page.evaluate(`(async () => { ${body} })()`),
});
const windowSide = (run) => ({ eval: (body) => run.page(body) });

// --- the 5 MB message ------------------------------------------------------------------------

async function transportBuilds(dir) {
  const pageRoot = join(uiDir, "tests/browser/collab");
  await buildTestPage(pageRoot, "collab.html", join(dir, "page"), "silent");
  renameSync(join(dir, "page/collab.html"), join(dir, "page/index.html"));
  // The driver for the window, one browser script sent as a page body (the page's policy
  // refuses eval).
  await build({
    configFile: false,
    root: uiDir,
    logLevel: "silent",
    // The driver names the service's address itself.
    define: { __BREVANE_SIGNALING_ENDPOINT__: JSON.stringify("wss://unused.invalid") },
    build: {
      outDir: join(dir, "driver"),
      emptyOutDir: true,
      lib: {
        entry: join(uiDir, "bench/collabWindow/desktopLinks.js"),
        name: "CollabWindowDriver",
        formats: ["iife"],
        fileName: () => "driver.js",
      },
    },
  });
  return readFileSync(join(dir, "driver/driver.js"), "utf8");
}

/** Milliseconds for a 5 MB message from `sender` to `receiver`, once linked, per run. */
async function messageTimes(sender, receiver, endpoint) {
  const code = await sender.eval(`return window.collab.host(${JSON.stringify(endpoint)});`);
  await receiver.eval(`window.collab.guest(${JSON.stringify(endpoint)}, ${JSON.stringify(code)});`);
  for (const side of [sender, receiver]) {
    await side.eval(`
      for (let i = 0; !window.collab.state.open; i++) {
        if (i > 1200) throw new Error("the peer link did not open");
        await new Promise((r) => setTimeout(r, 50));
      }`);
  }
  const times = [];
  for (let run = 0; run < runs; run++) {
    await receiver.eval(`window.arrival = window.collab.nextSampleAt(${length});`);
    const start = await sender.eval(`
      const at = window.collab.wallClock();
      window.collab.sendSample(${length});
      return at;`);
    times.push((await receiver.eval("return window.arrival;")) - start);
  }
  return times;
}

// --- keystroke to paint ----------------------------------------------------------------------

// Page-side: `bvText` is the script's text without the co-writers' caret flags; `bvArm(n)`
// starts waiting for it to reach n characters and keeps the wall-clock time of the task after
// the next frame in `bvPainted`; `bvCaretAtEnd` puts the caret at the end of the script.
const keyHelpers = `
  window.bvText = () => {
    const copy = document.querySelector(".ProseMirror").cloneNode(true);
    copy.querySelectorAll(".bv-remote-caret").forEach((caret) => caret.remove());
    return copy.textContent;
  };
  window.bvArm = (count) => {
    window.bvPainted = new Promise((done) => {
      const view = document.querySelector(".ProseMirror");
      const check = () => {
        if (window.bvText().length < count) return false;
        observer.disconnect();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => {
            channel.port1.close();
            done(performance.timeOrigin + performance.now());
          };
          channel.port2.postMessage(null);
        });
        return true;
      };
      const observer = new MutationObserver(check);
      if (!check()) observer.observe(view, { subtree: true, childList: true, characterData: true });
    });
  };
  window.bvCaretAtEnd = () => {
    const view = document.querySelector(".ProseMirror");
    const last = [...view.children].filter((child) => child.contentEditable !== "false").at(-1);
    view.focus();
    const range = document.createRange();
    range.selectNodeContents(last);
    range.collapse(false);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  };
  return true;`;

/** Keystroke to paint from `typer` to `watcher` (both in a session, helpers in place). */
async function keystrokes(typer, watcher) {
  await typer.eval("window.bvCaretAtEnd(); return true;");
  const times = [];
  for (let i = 0; i < keys; i++) {
    const before = await watcher.eval("return window.bvText().length;");
    await watcher.eval(`window.bvArm(${before + 1}); return true;`);
    const start = await typer.eval(`
      const at = performance.timeOrigin + performance.now();
      document.execCommand("insertText", false, ${JSON.stringify("abcdefgh"[i % 8])});
      return at;`);
    times.push((await watcher.eval("return window.bvPainted;")) - start);
  }
  return times;
}

// The application's own session: `host` starts one on a new screenplay (Chromium pages and the
// window alike, by their buttons), `guest` joins with the code, `host` lets it in.
const pageSteps = `
  const until = async (what, test) => {
    for (let i = 0; i < 1200; i++) {
      const value = test();
      if (value) return value;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error("gave up waiting for " + what);
  };
  const button = (text, within = document) => [...within.querySelectorAll("button")].find(
    (b) => (b.textContent.trim() === text ||
      b.querySelector(".home-action__label")?.textContent === text) && !b.disabled);
  const click = async (text, within) => (await until(text, () => button(text, within))).click();
  const fill = (input, value) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  };
  const nameField = () => until("the name field",
    () => document.querySelector('input[placeholder="Your name"]'));`;

async function startAppSession(host, guest, names) {
  const code = await host.eval(`${pageSteps}
    await click("New Screenplay");
    await until("the editor", () => document.querySelector(".ProseMirror"));
    await click("Tools");
    await click("Collaborate");
    fill(await nameField(), ${JSON.stringify(names[0])});
    await click("Start Session");
    const code = await until("the code",
      () => document.querySelector(".collab-code__value")?.textContent.trim());
    await click("Back to Writing");
    return code;`);
  await guest.eval(`${pageSteps}
    await click("Join a Session");
    fill(await nameField(), ${JSON.stringify(names[1])});
    fill(document.querySelector('input[aria-label="Session code"]'), ${JSON.stringify(code.slice(3))});
    await click("Join");
    return true;`);
  await host.eval(`${pageSteps}
    const popup = await until("the join request",
      () => document.querySelector('[aria-label="Someone wants to join your session"]'));
    await click("Let In", popup);
    return true;`);
  await guest.eval(`${pageSteps}
    await until("the shared script", () =>
      document.querySelector(".ProseMirror") && document.title.includes("live session"));
    return true;`);
  for (const side of [host, guest]) await side.eval(keyHelpers);
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), "collab-window-bench-"));
  const home = freshWorkFolder(join(work, "home"));
  const signaling = await startSignaling(work);
  const browser = await launchPeerChromium();
  let run;
  try {
    const webDir = join(work, "web");
    buildWebApp(webDir, signaling.endpoint);
    const driver = await transportBuilds(work);
    const env = { ...home, ...windowSignaling(signaling.endpoint) };

    // The 5 MB message: window to Chromium, then Chromium to Chromium.
    run = await startHeldWindow(resolve(brevane), env);
    const desktop = windowSide(run);
    await desktop.eval(`${driver}; return true;`);
    const transportPage = () => openWebApp(browser, join(work, "page"));
    const windowMessage = await messageTimes(
      desktop,
      chromiumSide(await transportPage()),
      signaling.endpoint,
    );
    const peerMessage = await messageTimes(
      chromiumSide(await transportPage()),
      chromiumSide(await transportPage()),
      signaling.endpoint,
    );
    await run.crash();

    // Keystroke to paint: the window hosting a Chromium guest, then two Chromium pages.
    run = await startHeldWindow(resolve(brevane), env);
    const windowHost = windowSide(run);
    const chromiumGuest = chromiumSide(await openWebApp(browser, webDir));
    await startAppSession(windowHost, chromiumGuest, ["Hana", "Ana"]);
    const windowToChromium = await keystrokes(windowHost, chromiumGuest);
    const chromiumToWindow = await keystrokes(chromiumGuest, windowHost);
    const peerHost = chromiumSide(await openWebApp(browser, webDir));
    const peerGuest = chromiumSide(await openWebApp(browser, webDir));
    await startAppSession(peerHost, peerGuest, ["Hana", "Ana"]);
    const chromiumToChromium = await keystrokes(peerHost, peerGuest);

    printMachine(browser);
    console.log(
      `a 5,000,000-character message across a loopback link (${runs} runs; target 3000 ms):`,
    );
    console.log(`  window -> chromium:      ${median(windowMessage).toFixed(1)} ms median`);
    console.log(`  chromium -> chromium:    ${median(peerMessage).toFixed(1)} ms median (peer)`);
    console.log(`keystroke to paint on the other screen (${keys} keys; target 150 ms):`);
    console.log(`  window -> chromium:      ${median(windowToChromium).toFixed(1)} ms median`);
    console.log(`  chromium -> window:      ${median(chromiumToWindow).toFixed(1)} ms median`);
    console.log(
      `  chromium -> chromium:    ${median(chromiumToChromium).toFixed(1)} ms median (peer)`,
    );
  } finally {
    if (run && run.ended() === null) await run.crash();
    await browser.close();
    await signaling.close();
    rmSync(work, { recursive: true, force: true });
  }
}

await main();
