#!/usr/bin/env node
// The editor's page view on the generated feature script in headless Chromium: keystroke to
// paint while typing in the middle of the script with the page gaps drawn, and how long one
// pagination with its decorations takes there.
//
//   node bench/page_view_bench.mjs SCRIPT.brevane [KEYSTROKES]      (from apps/desktop/ui)
//
// SCRIPT.brevane comes from the native generator (build/bin/brevane-feature-script OUT.brevane).
// The editor runs on the browser-test page (tests/browser/editor) with "#pages", built with the
// project's Vite configuration; it reports every change back into the document as the host will.
// Keystroke to paint runs from the key event's time stamp to a task posted from the next
// animation frame, which runs once that frame has been painted. Between keys there is a pause of
// 0 to 20 ms (fixed sequence) so that keys do not fall in step with the frames. Keystroke to
// DOM updated stops once the key's transaction has been applied and drawn (the host's change
// report included). With PAGE_VIEW_BENCH_HASH=none in the environment the page view is off,
// for comparison. Nothing here
// passes or fails.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { launchBenchChromium, openEditorPage } from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const pageRoot = join(uiDir, "tests/browser/editor");
const origin = "http://page-view-bench.invalid";

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

const ms = (value) => `${value.toFixed(2)} ms`;
const summary = (values) =>
  `median ${ms(percentile(values, 0.5))}, p95 ${ms(percentile(values, 0.95))}, max ${ms(Math.max(...values))}`;

async function main() {
  const [file, count] = process.argv.slice(2);
  if (!file) throw new Error("usage: node bench/page_view_bench.mjs SCRIPT.brevane [KEYSTROKES]");
  const keystrokes = Number(count ?? 200);
  const document = JSON.parse(readFileSync(file, "utf8"));
  const dir = mkdtempSync(join(tmpdir(), "brevane-page-view-bench-"));
  const browser = await launchBenchChromium();
  try {
    await build({
      configFile: join(uiDir, "vite.config.ts"),
      root: pageRoot,
      logLevel: "warn",
      build: {
        outDir: dir,
        emptyOutDir: true,
        rolldownOptions: { input: join(pageRoot, "editor.html") },
      },
    });
    const page = await openEditorPage(browser, {
      origin,
      dir: dir,
      document,
      hash: process.env.PAGE_VIEW_BENCH_HASH ?? "pages",
    });

    const facts = await page.evaluate(() => {
      const { view } = window.editorPage;
      const { doc } = view.state;
      // The caret at the end of the first dialogue past the middle of the script.
      let target = -1;
      doc.forEach((node, pos, index) => {
        if (target < 0 && index >= doc.childCount / 2 && node.attrs.elementType === "dialogue") {
          target = pos + node.nodeSize - 1;
        }
      });
      view.dispatch(
        view.state.tr.setSelection(view.state.selection.constructor.near(doc.resolve(target))),
      );
      view.focus();
      const samples = [];
      const updated = [];
      window.pageViewBench = samples;
      window.pageViewUpdated = updated;
      let pending = null;
      const dispatch = view.props.dispatchTransaction;
      view.setProps({
        dispatchTransaction(tr) {
          dispatch.call(this, tr);
          if (pending !== null && tr.docChanged) {
            updated.push(performance.now() - pending);
            pending = null;
          }
        },
      });
      view.dom.addEventListener(
        "keydown",
        (event) => {
          const pressed = event.timeStamp;
          pending = pressed;
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => samples.push(performance.now() - pressed);
            channel.port2.postMessage(null);
          });
        },
        true,
      );
      return {
        elements: doc.childCount,
        gaps: view.dom.querySelectorAll(".bv-page-gap").length,
      };
    });
    console.log(`cpu: ${cpus()[0]?.model ?? "unknown"}, ${cpus().length} threads`);
    console.log(`chromium ${browser.version()}, node ${process.version}`);
    console.log(`script: ${facts.elements} elements, ${facts.gaps + 1} pages`);

    const type = async (keys) => {
      await page.evaluate(() => {
        window.pageViewBench.length = 0;
        window.pageViewUpdated.length = 0;
      });
      for (let i = 0; i < keys.length; i += 1) {
        await new Promise((done) => setTimeout(done, (i * 7) % 21));
        await page.keyboard.press(keys[i]);
        await page.waitForFunction((n) => window.pageViewBench.length >= n, i + 1, {
          polling: "raf",
        });
      }
      return page.evaluate(() => [[...window.pageViewBench], [...window.pageViewUpdated]]);
    };
    const keys = Array.from({ length: keystrokes }, (_, i) => "so i said it again. "[i % 20]);
    await type(keys.slice(0, 10));
    const [paint, updated] = await type(keys);
    console.log(`keystroke to paint, ${keystrokes} keys in a dialogue: ${summary(paint)}`);
    console.log(`  keystroke to the editor's DOM updated: ${summary(updated)}`);

    // Where the time goes: the page view's state after one typed character (pagination, and
    // the earlier decorations mapped when no gap moved), a full redrawing of every gap, and the
    // view drawing the new state.
    const split = await page.evaluate((runs) => {
      const { view } = window.editorPage;
      const plugin = view.state.plugins.find((p) => p.key === "brevane-page-breaks$");
      if (!plugin) return null;
      const timed = (work) => {
        const start = performance.now();
        work();
        return performance.now() - start;
      };
      const edit = [];
      const full = [];
      const draw = [];
      for (let i = 0; i < runs; i += 1) {
        let state = view.state.apply(view.state.tr.insertText("x"));
        edit.push(timed(() => plugin.getState(state).decorations));
        const again = state.apply(state.tr.setMeta(plugin.key, "repaginate"));
        full.push(timed(() => plugin.getState(again).decorations));
        draw.push(timed(() => view.updateState(state)));
      }
      return { edit, full, draw };
    }, 50);
    if (split) {
      console.log(`  page view after a typed character: ${summary(split.edit)}`);
      console.log(`  page view drawn afresh: ${summary(split.full)}`);
      console.log(`  view updated: ${summary(split.draw)}`);
    }
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
