#!/usr/bin/env node
// The editor's page view on the generated feature script in headless Chromium: keystroke to
// paint while typing on page 60 with the page gaps drawn, beside plain ProseMirror typing the
// same keys into the same text; one re-pagination after a keystroke on page 60 beside a full
// pagination; and where the page view's time goes after a keystroke.
//
//   node bench/page_view_bench.mjs SCRIPT.brevane [KEYSTROKES] [--webkit BREVANE]
//                                                                    (from apps/desktop/ui)
//
// With --webkit (under a virtual X server: xvfb-run -a node …), the same keys are also typed in
// the desktop program BREVANE's window (WebKitGTK), the whole application around the editor,
// beside plain ProseMirror put over it in the same window, followed by Enter and Backspace (an
// element put in and taken out); see page_view_window.mjs.
//
// SCRIPT.brevane comes from the native generator (build/bin/brevane-feature-script OUT.brevane).
// The editor runs on the browser-test page (tests/browser/editor) with "#pages", built with the
// project's Vite configuration; it reports every change back into the document as the host will.
// The peer is bench/plainProseMirror: ProseMirror with a schema of plain paragraphs holding the
// elements' texts. Keystroke to paint runs from the key event's time stamp to a task posted from
// the next animation frame, which runs once that frame has been painted. Between keys there is a
// pause of 0 to 20 ms (fixed sequence) so that keys do not fall in step with the frames.
// Keystroke to DOM updated stops once the key's transaction has been applied and drawn (the
// host's change report included). With PAGE_VIEW_BENCH_HASH=none in the environment the page
// view is off, for comparison. Nothing here passes or fails.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { launchBenchChromium, openEditorPage } from "./benchBrowser.mjs";
import { windowBenchArgs, windowTyping } from "./page_view_window.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const pageRoot = join(uiDir, "tests/browser/editor");
const peerRoot = join(uiDir, "bench/plainProseMirror");
const origin = "http://page-view-bench.invalid";

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

const ms = (value) => `${value.toFixed(2)} ms`;
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
// The desktop window's clock counts whole milliseconds, so its medians move in steps of a
// millisecond; the mean shows what lies between.
const summary = (values) =>
  `median ${ms(percentile(values, 0.5))}, mean ${ms(mean(values))}, p95 ${ms(percentile(values, 0.95))}, max ${ms(Math.max(...values))}`;

/** Builds the page `name`.html of `root` into `outDir`. */
function buildPage(root, name, outDir) {
  return build({
    configFile: join(uiDir, "vite.config.ts"),
    root,
    logLevel: "warn",
    build: {
      outDir,
      emptyOutDir: true,
      rolldownOptions: { input: join(root, `${name}.html`) },
    },
  });
}

/** src/pagination as a browser script defining BrevanePagination. */
async function paginationScript(dir) {
  await build({
    configFile: false,
    root: uiDir,
    logLevel: "silent",
    build: {
      outDir: dir,
      emptyOutDir: true,
      minify: false,
      lib: {
        entry: join(uiDir, "src/pagination/index.ts"),
        name: "BrevanePagination",
        formats: ["iife"],
        fileName: () => "pagination.iife.js",
      },
    },
  });
  return readFileSync(join(dir, "pagination.iife.js"), "utf8");
}

/** Puts the caret at the end of element `index` and installs the keystroke probes. */
function installProbe(page, index) {
  return page.evaluate((index) => {
    const { view } = window.editorPage;
    const { doc } = view.state;
    let target = 0;
    doc.forEach((node, pos, i) => {
      if (i === index) target = pos + node.nodeSize - 1;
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
        if (dispatch) dispatch.call(this, tr);
        else view.updateState(view.state.apply(tr));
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
  }, index);
}

async function typeKeys(page, keys) {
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
}

/** Keystroke to paint and to DOM updated while typing `keys` at the end of element `index`. */
async function measureTyping(page, index, keys) {
  await installProbe(page, index);
  await typeKeys(page, keys.slice(0, 10));
  return typeKeys(page, keys);
}

/**
 * One re-pagination after a keystroke at the end of element `index`, and one full pagination,
 * in the page (BrevanePagination loaded): medians of `runs`.
 */
function measureRepagination(page, document, index, runs) {
  return page.evaluate(
    ({ document, index, runs }) => {
      const p = window.BrevanePagination;
      const { elements, pageSize, options, elementFormats } = p.paginationInputOf(document);
      const edited = [...elements];
      const typed = { ...elements[index], text: `${elements[index].text}x` };
      edited[index] = typed;
      // An older tree without the resuming entry paginates in full.
      const repaginate =
        p.repaginateScript ?? ((_, ...rest) => ({ result: p.paginateScript(...rest) }));
      const previous = repaginate(null, elements, pageSize, options, elementFormats);
      const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
      const time = (work) => {
        for (let i = 0; i < 10; i += 1) work();
        const times = [];
        for (let i = 0; i < runs; i += 1) {
          const start = performance.now();
          work();
          times.push(performance.now() - start);
        }
        return median(times);
      };
      return {
        resumed: time(() => repaginate(previous, edited, pageSize, options, elementFormats)),
        full: time(() => p.paginateScript(edited, pageSize, options, elementFormats)),
      };
    },
    { document, index, runs },
  );
}

async function main() {
  const { file, count, brevane } = windowBenchArgs(
    "node bench/page_view_bench.mjs SCRIPT.brevane [KEYSTROKES] [--webkit BREVANE]",
  );
  const keystrokes = Number(count ?? 200);
  const document = JSON.parse(readFileSync(file, "utf8"));
  const dir = mkdtempSync(join(tmpdir(), "brevane-page-view-bench-"));
  const browser = await launchBenchChromium();
  try {
    await buildPage(pageRoot, "editor", join(dir, "editor"));
    await buildPage(peerRoot, "plainProseMirror", join(dir, "peer"));
    const pagination = await paginationScript(join(dir, "pagination"));
    const page = await openEditorPage(browser, {
      origin,
      dir: join(dir, "editor"),
      document,
      hash: process.env.PAGE_VIEW_BENCH_HASH ?? "pages",
    });
    // The first dialogue that starts on page 60 (from the paginator, so also without the view).
    await page.addScriptTag({ content: pagination });
    const facts = await page.evaluate((document) => {
      const p = window.BrevanePagination;
      const input = p.paginationInputOf(document);
      const result = p.paginateScript(
        input.elements,
        input.pageSize,
        input.options,
        input.elementFormats,
      );
      const index = result.elementStarts.findIndex(
        (start, i) => start.page === 59 && input.elements[i].type === "dialogue",
      );
      return {
        index,
        pages: result.pageCount,
        elements: input.elements.length,
        gaps: window.document.querySelectorAll(".bv-page-gap").length,
      };
    }, document);
    console.log(`cpu: ${cpus()[0]?.model ?? "unknown"}, ${cpus().length} threads`);
    console.log(`chromium ${browser.version()}, node ${process.version}`);
    console.log(
      `script: ${facts.elements} elements, ${facts.pages} pages (${facts.gaps} gaps drawn); typing at the end of element ${facts.index}, page 60`,
    );

    const keys = Array.from({ length: keystrokes }, (_, i) => "so i said it again. "[i % 20]);
    const [paint, updated] = await measureTyping(page, facts.index, keys);
    const peerPage = await openEditorPage(browser, {
      origin,
      dir: join(dir, "peer"),
      document,
      hash: "",
      html: "plainProseMirror.html",
    });
    const [peerPaint, peerUpdated] = await measureTyping(peerPage, facts.index, keys);
    await peerPage.close();
    console.log(`keystroke to paint, ${keystrokes} keys in a dialogue on page 60:`);
    console.log(`  page view:          ${summary(paint)}`);
    console.log(`  plain ProseMirror:  ${summary(peerPaint)}`);
    console.log(`keystroke to the editor's DOM updated:`);
    console.log(`  page view:          ${summary(updated)}`);
    console.log(`  plain ProseMirror:  ${summary(peerUpdated)}`);

    const paginations = await measureRepagination(page, document, facts.index, 200);
    console.log(`one keystroke on page 60, paginated (median of 200, in the page):`);
    console.log(`  again from the edited page: ${ms(paginations.resumed)}`);
    console.log(`  in full:                    ${ms(paginations.full)}`);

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

    if (brevane) {
      const window = await windowTyping(brevane, file, facts.index, keys);
      const column = (samples, k) => samples.map((sample) => sample[k]);
      const whole = (samples) => column(samples, 0);
      const median = (samples, k) => ms(percentile(column(samples, k), 0.5));
      const parts = (samples) =>
        `insertText ${median(samples, 1)}, transaction ${median(samples, 2)}`;
      console.log(`keystroke to paint in the desktop window (WebKitGTK), ${keystrokes} keys:`);
      console.log(`  application, page view: ${summary(whole(window.pageView.keys))}`);
      console.log(
        `    40 keys typed as soon as the script shows: ${summary(whole(window.pageView.opening))}`,
      );
      console.log(`  plain ProseMirror:      ${summary(whole(window.peer.keys))}`);
      console.log(`  medians of the parts, application: ${parts(window.pageView.keys)}`);
      console.log(`                  plain ProseMirror: ${parts(window.peer.keys)}`);
      console.log(
        `Enter after the typed keys, then Backspace joining again, to paint (${window.peer.enter.length} of each):`,
      );
      for (const [name, samples] of [
        ["application, page view", window.pageView],
        ["plain ProseMirror", window.peer],
      ]) {
        console.log(`  ${name}, Enter:     ${summary(samples.enter)}`);
        console.log(`  ${name}, Backspace: ${summary(samples.join)}`);
      }
    }
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
