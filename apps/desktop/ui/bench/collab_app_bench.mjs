#!/usr/bin/env node
// Co-writing end to end in headless Chromium on this machine: two pages of the web build in one
// live session through the signaling service on 127.0.0.1, and the time from a key pressed on
// one page to the frame that shows the character on the other, both ways. Beside it, the peer:
// plain ProseMirror with prosemirror-collab, its steps relayed over the same service and peer
// link (bench/collabPeer), with no session, checks or plug-ins of ours.
//
// With a screenplay (the generated feature script), the same again on it: the host opens it and
// a guest joins, timed from the host's "Let In" to the frame that shows the whole script on the
// guest's page (the peer: from its guest's join to the frame that shows the host's document,
// sent whole as JSON, one paragraph per element), then keystrokes both ways on it.
//
//   node bench/collab_app_bench.mjs [KEYS] [SCREENPLAY]
//         (from apps/desktop/ui, after `npm run build` in services/signaling; default 200 keys
//          each way on a blank script, a quarter of that on the screenplay, five joins of it)
//
// Both pages share one clock (performance.timeOrigin + now). A key's time is its key event's
// time stamp on the typing page; its paint is a task posted from the animation frame after the
// character reached the other page's editor, which runs once that frame has been painted.
// Between keys there is a pause of 0 to 20 ms (fixed sequence). Each figure is given as its
// median, 95th percentile and mean, and the application's over the peer's as the ratios of the
// medians and of the means. Nothing here passes or fails.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import {
  buildTestPage,
  fakeOpenHost,
  medianAndP95,
  openServedPage,
  percentile,
  printMachine,
} from "./benchBrowser.mjs";
import {
  launchPeerChromium,
  loadSignaling,
  startSignaling,
} from "../tests/support/loopbackPeers.mjs";

const uiDir = fileURLToPath(new URL("../", import.meta.url));
const peerRoot = join(uiDir, "bench/collabPeer");
const keys = Math.max(1, Number.parseInt(process.argv[2] ?? "200", 10) || 200);
const screenplay = process.argv[3] && JSON.parse(readFileSync(process.argv[3], "utf8"));
const featureKeys = Math.max(1, Math.round(keys / 4));
const joins = 5;
// The typed letter; no name, label or starting text on either page holds it.
const letter = "q";

const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const summary = (values) => `${medianAndP95(values, 1)}, mean ${mean(values).toFixed(1)} ms`;
/** The application's figures over the peer's, of the medians and of the means. */
const ratio = (ours, peer) =>
  `median ${(percentile(ours, 0.5) / percentile(peer, 0.5)).toFixed(2)}×, ` +
  `mean ${(mean(ours) / mean(peer)).toFixed(2)}×`;

/** Records key times on the page and, once asked, the paint after each new letter arrived. */
function installProbes() {
  const clock = () => performance.timeOrigin + performance.now();
  window.__keys = [];
  window.__paints = [];
  document.addEventListener(
    "keydown",
    (event) => window.__keys.push(performance.timeOrigin + event.timeStamp),
    true,
  );
  window.__watch = (letter) => {
    const editor = document.querySelector(".ProseMirror");
    // Upper or lower case: the editor may capitalise a sentence's first letter.
    const count = () => editor.textContent.toLowerCase().split(letter).length - 1;
    let seen = count();
    new MutationObserver(() => {
      const now = count();
      if (now <= seen) return;
      seen = now;
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => window.__paints.push({ count: now, at: clock() });
        channel.port2.postMessage(null);
      });
    }).observe(editor, { subtree: true, childList: true, characterData: true });
    return seen;
  };
}

// The pages reach the service's port, which the served policy's connect-src 'self' would refuse.
const openPage = (browser, dir, html, init = []) =>
  openServedPage(browser, {
    dir,
    html,
    options: { bypassCSP: true, viewport: { width: 1280, height: 800 } },
    init: [installProbes, ...init],
  });

/** Types `keys` letters on `from` (its caret already placed) and times each onto `to`. */
async function timeKeys(from, to, keys) {
  const base = await to.evaluate((l) => window.__watch(l), letter);
  const firstKey = await from.evaluate(() => window.__keys.length);
  const samples = [];
  for (let i = 0; i < keys; i += 1) {
    await new Promise((done) => setTimeout(done, (i * 7) % 21));
    await from.keyboard.press(letter);
    const painted = await to.waitForFunction(
      (n) => window.__paints.find((paint) => paint.count >= n)?.at,
      base + i + 1,
      { polling: "raf", timeout: 30_000 },
    );
    const pressed = await from.evaluate((index) => window.__keys[index], firstKey + i);
    samples.push((await painted.jsonValue()) - pressed);
  }
  return samples;
}

/** The application: A starts a session on a new screenplay, B joins, A lets B in. */
async function appPair(browser, dir) {
  const a = await openPage(browser, dir, "index.html");
  const b = await openPage(browser, dir, "index.html");
  await a.getByRole("button", { name: "New Screenplay" }).click();
  await a.locator(".ProseMirror").first().click();
  await a.keyboard.type("INT. KITCHEN - NIGHT");
  await a.getByRole("tab", { name: "Tools" }).click();
  await a.getByRole("button", { name: "Collaborate" }).click();
  await a.getByPlaceholder("Your name").fill("Hana");
  await a.getByRole("button", { name: "Start Session" }).click();
  const code = await a.locator(".collab-code__value").innerText({ timeout: 30_000 });
  await a.getByRole("button", { name: "Back to Writing" }).click();
  await b.getByRole("button", { name: "Join a Session" }).click();
  await b.getByPlaceholder("Your name").fill("Ana");
  await b.getByLabel("Session code").fill(code.slice(3));
  await b.getByRole("button", { name: "Join", exact: true }).click();
  const popup = a.getByRole("alertdialog", { name: "Someone wants to join your session" });
  await popup.getByRole("button", { name: "Let In" }).click({ timeout: 30_000 });
  await b.waitForFunction(
    () => document.querySelector(".ProseMirror")?.textContent?.includes("KITCHEN"),
    null,
    { timeout: 30_000 },
  );
  await b.keyboard.press("Escape");
  for (const page of [a, b]) {
    await page.locator(".ProseMirror").first().click();
    await page.keyboard.press("Control+End");
    await page.keyboard.press("Enter");
  }
  return { a, b };
}

/** The peer: the same service and link, plain ProseMirror with prosemirror-collab. */
async function peerPair(browser, dir, endpoint) {
  const a = await openPage(browser, dir, "collabPeer.html");
  const b = await openPage(browser, dir, "collabPeer.html");
  await a.waitForFunction(() => window.collabPeer);
  await b.waitForFunction(() => window.collabPeer);
  const code = await a.evaluate((address) => window.collabPeer.host(address), endpoint);
  await b.evaluate(
    ([address, joined]) => window.collabPeer.guest(address, joined),
    [endpoint, code],
  );
  await a.waitForFunction(() => window.collabPeer.open, null, { timeout: 30_000 });
  await b.waitForFunction(() => window.collabPeer.open, null, { timeout: 30_000 });
  for (const page of [a, b]) {
    await page.locator(".ProseMirror").click();
    await page.keyboard.press("Control+End");
  }
  return { a, b };
}

/** The host's page on the screenplay, in a session with its code; the code is answered. */
async function hostScreenplay(browser, dir) {
  const a = await openPage(browser, dir, "index.html", [[fakeOpenHost, screenplay]]);
  await a.getByRole("button", { name: "Open Existing" }).click();
  await a.locator(".ProseMirror").first().waitFor({ timeout: 60_000 });
  // From here on the page is the plain browser it is: its own signaling and peer links.
  await a.evaluate(() => delete window.__BREVANE_HOST__);
  await a.getByRole("tab", { name: "Tools" }).click();
  await a.getByRole("button", { name: "Collaborate" }).click();
  const leave = a.getByRole("button", { name: "Don't Save" });
  const name = a.getByPlaceholder("Your name");
  await leave.or(name).first().waitFor();
  if (await leave.isVisible()) await leave.click();
  await name.fill("Hana");
  await a.getByRole("button", { name: "Start Session" }).click();
  const code = await a.locator(".collab-code__value").innerText({ timeout: 30_000 });
  await a.getByRole("button", { name: "Back to Writing" }).click();
  return { a, code };
}

/** A guest page joins `code`; answers the page and the time from "Let In" to the painted script. */
async function joinScreenplay(browser, dir, a, code, name) {
  const b = await openPage(browser, dir, "index.html");
  const last = screenplay.project.elements.at(-1).text;
  await b.getByRole("button", { name: "Join a Session" }).click();
  await b.getByPlaceholder("Your name").fill(name);
  await b.getByLabel("Session code").fill(code.slice(3));
  await b.getByRole("button", { name: "Join", exact: true }).click();
  const popup = a.getByRole("alertdialog", { name: "Someone wants to join your session" });
  await popup.getByRole("button", { name: "Let In" }).waitFor({ timeout: 30_000 });
  await b.evaluate((text) => {
    window.__shown = null;
    const clock = () => performance.timeOrigin + performance.now();
    const check = () => {
      const editor = document.querySelector(".ProseMirror");
      if (editor?.textContent.includes(text) && document.querySelector(".status-session")) {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => (window.__shown = clock());
        channel.port2.postMessage(null);
      } else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  }, last);
  const allowed = await a.evaluate(() => {
    const popup = document.querySelector('[aria-label="Someone wants to join your session"]');
    const button = [...popup.querySelectorAll("button")].find((x) => x.textContent === "Let In");
    const at = performance.timeOrigin + performance.now();
    button.click();
    return at;
  });
  const shown = await b.waitForFunction(() => window.__shown, null, { timeout: 60_000 });
  return { b, ms: (await shown.jsonValue()) - allowed };
}

/** The peer on the screenplay's element texts: the time of each join, then its two pages. */
async function peerScreenplay(browser, dir, endpoint) {
  const texts = screenplay.project.elements.map((element) => element.text);
  const times = [];
  let pair;
  for (let i = 0; i < joins; i += 1) {
    const a = await openPage(browser, dir, "collabPeer.html");
    const b = await openPage(browser, dir, "collabPeer.html");
    await a.waitForFunction(() => window.collabPeer);
    await b.waitForFunction(() => window.collabPeer);
    const code = await a.evaluate(
      ([address, all]) => window.collabPeer.host(address, all),
      [endpoint, texts],
    );
    const started = await b.evaluate(
      ([address, joined]) => {
        const at = performance.timeOrigin + performance.now();
        window.collabPeer.guest(address, joined);
        return at;
      },
      [endpoint, code],
    );
    const shown = await b.waitForFunction(() => window.collabPeer.shown, null, {
      timeout: 60_000,
    });
    times.push((await shown.jsonValue()) - started);
    if (pair) for (const page of [pair.a, pair.b]) await page.context().close();
    pair = { a, b };
  }
  for (const page of [pair.a, pair.b]) {
    await page.locator(".ProseMirror").click();
    await page.keyboard.press("Control+End");
  }
  return { times, ...pair };
}

/** Joining the screenplay and typing in it, in the application and in the peer. */
async function benchScreenplay(browser, dir, endpoint) {
  const { a, code } = await hostScreenplay(browser, dir);
  const times = [];
  let b;
  for (let i = 0; i < joins; i += 1) {
    const joined = await joinScreenplay(browser, dir, a, code, `Guest ${i + 1}`);
    times.push(joined.ms);
    if (b) await b.context().close();
    b = joined.b;
  }
  await b.keyboard.press("Escape");
  for (const page of [a, b]) {
    await page.locator(".ProseMirror").first().click();
    await page.keyboard.press("Control+End");
  }
  const hostToGuest = await timeKeys(a, b, featureKeys);
  const guestToHost = await timeKeys(b, a, featureKeys);
  const peer = await peerScreenplay(browser, join(dir, "peer"), endpoint);
  const peerHostToGuest = await timeKeys(peer.a, peer.b, featureKeys);
  const peerGuestToHost = await timeKeys(peer.b, peer.a, featureKeys);
  const elements = screenplay.project.elements.length;
  console.log(
    `the screenplay (${elements} elements), loopback (targets: join 2000 ms, keystroke 50 ms):`,
  );
  console.log(`  application, join (Let In to the script shown): ${summary(times)}`);
  console.log(`  plain ProseMirror + prosemirror-collab, join: ${summary(peer.times)}`);
  console.log(`  application, host to guest (${featureKeys} keys): ${summary(hostToGuest)}`);
  console.log(`  application, guest to host (${featureKeys} keys): ${summary(guestToHost)}`);
  console.log(
    `  plain ProseMirror + prosemirror-collab, host to guest: ${summary(peerHostToGuest)}`,
  );
  console.log(
    `  plain ProseMirror + prosemirror-collab, guest to host: ${summary(peerGuestToHost)}`,
  );
  console.log("  the application over the peer on the screenplay:");
  console.log(`    join: ${ratio(times, peer.times)}`);
  console.log(`    host to guest: ${ratio(hostToGuest, peerHostToGuest)}`);
  console.log(`    guest to host: ${ratio(guestToHost, peerGuestToHost)}`);
}

async function main() {
  const dir = mkdtempSync(join(tmpdir(), "brevane-collab-app-bench-"));
  const signaling = await startSignaling(await loadSignaling());
  const { endpoint } = signaling;
  const browser = await launchPeerChromium();
  const saved = { ...process.env };
  try {
    // The application, built with the service's address, which only a test build may name.
    process.env.BREVANE_TEST_BUILD = "1";
    process.env.BREVANE_SIGNALING_ENDPOINT = endpoint;
    await build({
      configFile: join(uiDir, "vite.config.ts"),
      root: uiDir,
      logLevel: "warn",
      build: { outDir: dir, emptyOutDir: true },
    });
    process.env = saved;
    await buildTestPage(peerRoot, "collabPeer.html", join(dir, "peer"));

    const app = await appPair(browser, dir);
    const appHostToGuest = await timeKeys(app.a, app.b, keys);
    const appGuestToHost = await timeKeys(app.b, app.a, keys);
    const peer = await peerPair(browser, join(dir, "peer"), endpoint);
    const peerHostToGuest = await timeKeys(peer.a, peer.b, keys);
    const peerGuestToHost = await timeKeys(peer.b, peer.a, keys);

    printMachine(browser);
    console.log(
      `keystroke on one page to paint on the other, loopback (${keys} keys each way; target 100 ms):`,
    );
    console.log(`  application, host to guest:   ${summary(appHostToGuest)}`);
    console.log(`  application, guest to host:   ${summary(appGuestToHost)}`);
    console.log(
      `  plain ProseMirror + prosemirror-collab, host to guest: ${summary(peerHostToGuest)}`,
    );
    console.log(
      `  plain ProseMirror + prosemirror-collab, guest to host: ${summary(peerGuestToHost)}`,
    );
    console.log("  the application over the peer on a blank script:");
    console.log(`    host to guest: ${ratio(appHostToGuest, peerHostToGuest)}`);
    console.log(`    guest to host: ${ratio(appGuestToHost, peerGuestToHost)}`);
    if (screenplay) await benchScreenplay(browser, dir, endpoint);
  } finally {
    process.env = saved;
    await browser.close();
    await signaling.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
