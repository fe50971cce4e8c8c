#!/usr/bin/env node
// The Beat Board view in headless Chromium: a board of 500 beats, 40 groups and 300 connections,
// timed per frame for a pan (wheel), a zoom (Ctrl-wheel) and the drag of one beat. Each frame is
// timed from the event's dispatch to the end of style and layout, after React has rendered;
// painting, which headless Chromium does in software, is not counted.
// Beside each figure, the same work done with plain DOM: 580 absolutely placed boxes on one layer
// moved by one transform (pan and zoom), and one box moved by its left and top (drag).
//
//   node bench/beat_board_view_bench.mjs [FRAMES]   (from apps/desktop/ui; default 200)
//
// The page is tests/browser/board built with Vite; Chromium is Debian's, driven by
// playwright-core; nothing is downloaded. Figures are medians; nothing here passes or fails.

import { mkdtempSync, renameSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { launchBenchChromium } from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const frames = Number(process.argv[2] ?? 200);

function boardOf() {
  let state = 20260817;
  const random = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
  const colors = ["red", "blue", "green", "teal", undefined];
  const beats = Array.from({ length: 500 }, (_, i) => ({
    id: `beat-${i}`,
    title: `Beat ${i}: something happens`,
    body: i % 3 === 0 ? "A longer description of what happens in this beat." : undefined,
    ...(colors[i % 5] && { color: colors[i % 5] }),
    ...(i % 7 === 0 && { tags: ["setup"], characters: ["OLIVER"] }),
    x: (i % 25) * 240,
    y: Math.floor(i / 25) * 130,
    width: 200,
    height: 92,
  }));
  const groups = Array.from({ length: 40 }, (_, i) => ({
    id: `group-${i}`,
    name: `Sequence ${i + 1}`,
    kind: "sequence",
    x: (i % 8) * 760 - 20,
    y: Math.floor(i / 8) * 520 - 20,
    width: 700,
    height: 480,
  }));
  const connections = Array.from({ length: 300 }, (_, i) => ({
    id: `c-${i}`,
    from: `beat-${i}`,
    to: `beat-${(i + 1 + Math.floor(random() * 30)) % 500}`,
  }));
  return { beats, groups, connections };
}

/** Runs in the page: times the board's frames and the plain-DOM peer's. */
async function measure(frames) {
  const viewport = document.querySelector(".beat-board__viewport");
  const box = viewport.getBoundingClientRect();
  const channel = new MessageChannel();
  // After the event, React's scheduled render runs first; then style and layout are forced.
  const settle = () =>
    new Promise((done) => {
      channel.port1.onmessage = () => {
        void document.body.offsetHeight;
        done(performance.now());
      };
      channel.port2.postMessage(null);
    });
  const median = (samples) => samples.sort((a, b) => a - b)[Math.floor(samples.length / 2)];
  // Each timed frame starts after the previous one was drawn, so no painting is counted.
  const drawn = () => new Promise((done) => requestAnimationFrame(() => settle().then(done)));
  const frame = async (dispatch) => {
    await drawn();
    const start = performance.now();
    dispatch();
    return (await settle()) - start;
  };
  const wheel = (ctrlKey, deltaY) => () =>
    viewport.dispatchEvent(
      new WheelEvent("wheel", {
        deltaY,
        ctrlKey,
        clientX: box.left + 400,
        clientY: box.top + 300,
        bubbles: true,
        cancelable: true,
      }),
    );
  const pan = [];
  const zoom = [];
  for (let i = 0; i < frames; i += 1) {
    pan.push(await frame(wheel(false, i % 2 ? 12 : -12)));
    zoom.push(await frame(wheel(true, i % 2 ? 10 : -10)));
  }
  // Drag one beat: press on its card, then move the pointer a little each frame.
  const card = document.querySelector("[data-item-id='beat-26']").getBoundingClientRect();
  const pointer = (type, x, y) => () =>
    viewport.dispatchEvent(
      new PointerEvent(type, {
        pointerId: 7,
        button: 0,
        buttons: 1,
        isPrimary: true,
        clientX: x,
        clientY: y,
        bubbles: true,
      }),
    );
  document.querySelector("[data-item-id='beat-26'] .beat-card__title").dispatchEvent(
    new PointerEvent("pointerdown", {
      pointerId: 7,
      button: 0,
      buttons: 1,
      isPrimary: true,
      clientX: card.left + 60,
      clientY: card.top + 20,
      bubbles: true,
    }),
  );
  await settle();
  const drag = [];
  for (let i = 1; i <= frames; i += 1) {
    drag.push(await frame(pointer("pointermove", card.left + 60 + i, card.top + 20 + (i % 40))));
  }
  await frame(pointer("pointerup", card.left + 60 + frames, card.top + 20));

  // The peer: the same number of boxes on one layer, with plain DOM.
  const host = document.createElement("div");
  host.style.cssText = "position:fixed;inset:0;overflow:hidden;z-index:100;background:#fff";
  const layer = document.createElement("div");
  layer.style.cssText = "position:absolute;left:0;top:0;transform-origin:0 0;will-change:transform";
  host.append(layer);
  const boxes = [];
  for (let i = 0; i < 580; i += 1) {
    const el = document.createElement("div");
    el.textContent = `Beat ${i}`;
    el.style.cssText = `position:absolute;left:${(i % 25) * 240}px;top:${Math.floor(i / 25) * 130}px;width:200px;height:92px;border:1px solid #ccc;border-radius:9px`;
    layer.append(el);
    boxes.push(el);
  }
  document.body.append(host);
  let x = 0;
  let scale = 1;
  const peerPan = [];
  const peerZoom = [];
  const peerDrag = [];
  for (let i = 0; i < frames; i += 1) {
    peerPan.push(
      await frame(() => {
        x += i % 2 ? 12 : -12;
        layer.style.transform = `translate(${x}px, 0px) scale(${scale})`;
      }),
    );
    peerZoom.push(
      await frame(() => {
        scale *= i % 2 ? 1.02 : 1 / 1.02;
        layer.style.transform = `translate(${x}px, 0px) scale(${scale})`;
      }),
    );
    peerDrag.push(
      await frame(() => {
        boxes[26].style.left = `${240 + i}px`;
        boxes[26].style.top = `${130 + (i % 40)}px`;
      }),
    );
  }
  host.remove();
  return {
    pan: median(pan),
    zoom: median(zoom),
    drag: median(drag),
    peerPan: median(peerPan),
    peerZoom: median(peerZoom),
    peerDrag: median(peerDrag),
    cards: document.querySelectorAll(".beat-card").length,
  };
}

const dir = mkdtempSync(join(tmpdir(), "beat-board-view-bench-"));
const browser = await launchBenchChromium();
try {
  const boardRoot = join(uiDir, "tests/browser/board");
  await build({
    configFile: join(uiDir, "vite.config.ts"),
    root: boardRoot,
    logLevel: "silent",
    build: {
      outDir: dir,
      emptyOutDir: true,
      rolldownOptions: { input: join(boardRoot, "board.html") },
    },
  });
  renameSync(join(dir, "board.html"), join(dir, "index.html"));
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  // Served under localhost, a secure context, so the page has crypto.randomUUID.
  await context.route("http://localhost:9/**", (route) => {
    const path = new URL(route.request().url()).pathname;
    return route.fulfill({ path: join(dir, path === "/" ? "index.html" : path) });
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  const hash = new URLSearchParams({
    board: JSON.stringify(boardOf()),
    view: JSON.stringify({ x: 0, y: 0, zoom: 0.5 }),
  });
  await page.goto(`http://localhost:9/#${hash}`);
  await page.waitForSelector(".beat-card");
  const r = await page.evaluate(measure, frames);
  const line = (name, ms, peer) =>
    `  ${name.padEnd(22)} ${ms.toFixed(3)} ms   (target ≤ 16 ms; plain DOM: ${peer.toFixed(3)} ms)`;
  console.log(
    `Beat Board view, ${r.cards} cards, 40 groups, 300 connections, ${frames} frames (median):`,
  );
  console.log(line("pan frame (wheel):", r.pan, r.peerPan));
  console.log(line("zoom frame (Ctrl-wheel):", r.zoom, r.peerZoom));
  console.log(line("drag one beat, frame:", r.drag, r.peerDrag));
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
