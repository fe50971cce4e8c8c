// The spelling and thesaurus workers on the built-in English files, measured inside a page:
// how soon the speller is ready after its worker starts, one 1,000-word check, how soon the
// thesaurus is indexed, and one look-up (each the median of a few runs, in milliseconds).
//
//   node bench/spelling_bench.mjs [DIST]                  headless Chromium on the built page
//   xvfb-run -a node bench/spelling_bench.mjs --webkit BREVANE
//                                                        the desktop window (WebKitGTK)
//
// DIST defaults to BREVANE_UI_DIST or dist/. Beside the check, the same 1,000 words go through
// the Hunspell command-line program (native, same dictionary) when it is installed.

import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBenchChromium } from "./benchBrowser.mjs";

// Runs in the page: starts each worker as the page does and answers the figures.
const measure = `
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const start = (script) => {
    const worker = new Worker(script, { type: "module" });
    const waiting = new Map();
    let next = 1;
    worker.onmessage = (event) => waiting.get(event.data.id)?.(event.data);
    const ask = (message, transfer = []) => new Promise((resolve) => {
      const id = next++;
      waiting.set(id, resolve);
      worker.postMessage({ ...message, id }, transfer);
    });
    return { worker, ask };
  };
  const bytes = (path) => fetch(path).then((response) => response.arrayBuffer());
  const words = (text) => {
    const entries = text.split("\\n").slice(1).map((line) => line.split("/")[0]).filter(Boolean);
    const chosen = [];
    for (let i = 0; chosen.length < 1000; i += 37) {
      const word = entries[(i * 7) % entries.length];
      chosen.push(chosen.length % 10 === 0 ? word.slice(1) + word[0] : word);
    }
    return chosen;
  };
  const figures = { ready: [], check: [], indexed: [], lookup: [] };
  let batch = [];
  for (let run = 0; run < 3; run++) {
    const began = performance.now();
    const spelling = start("assets/spelling.worker.js");
    const [aff, dic] = await Promise.all([bytes("assets/dictionary-en.aff"), bytes("assets/dictionary-en.dic")]);
    batch = words(new TextDecoder().decode(dic));
    const loaded = await spelling.ask({ type: "load", name: "dictionary-en", aff, dic }, [aff, dic]);
    if (loaded.error) throw new Error(loaded.error);
    figures.ready.push(performance.now() - began);
    for (let round = 0; round < 3; round++) {
      const asked = performance.now();
      const answer = await spelling.ask({ type: "check", words: batch });
      if (answer.result.length !== 1000) throw new Error("the check lost words");
      figures.check.push(performance.now() - asked);
    }
    spelling.worker.terminate();
  }
  for (let run = 0; run < 3; run++) {
    const began = performance.now();
    const thesaurus = start("assets/thesaurus.worker.js");
    const data = await bytes("assets/thesaurus-en.dat.gz");
    const loaded = await thesaurus.ask({ type: "load", data, english: true }, [data]);
    if (loaded.error) throw new Error(loaded.error);
    figures.indexed.push(performance.now() - began);
    for (const word of ["happy", "studies", "running", "house", "quickly", "nothing", "cat", "ran"]) {
      const asked = performance.now();
      await thesaurus.ask({ type: "lookup", word });
      figures.lookup.push(performance.now() - asked);
    }
    thesaurus.worker.terminate();
  }
  return {
    ready: median(figures.ready), check: median(figures.check),
    indexed: median(figures.indexed), lookup: median(figures.lookup), words: batch,
  };
`;

function report(browser, figures) {
  const ms = (value) => `${value.toFixed(1)} ms`;
  console.log(`${browser}: speller ready ${ms(figures.ready)} (target 1500 ms)`);
  console.log(`${browser}: 1,000-word check ${ms(figures.check)} (target 100 ms)`);
  console.log(`${browser}: thesaurus indexed ${ms(figures.indexed)} (target 1500 ms)`);
  console.log(`${browser}: one look-up ${ms(figures.lookup)} (target 5 ms)`);
}

/** The same words through the native Hunspell program, when it is installed. */
function nativePeer(dist, words) {
  let work;
  try {
    execFileSync("hunspell", ["-v"], { stdio: "ignore" });
    work = mkdtempSync(join(tmpdir(), "spelling-bench-"));
    for (const ext of ["aff", "dic"]) {
      writeFileSync(
        join(work, `en.${ext}`),
        readFileSync(join(dist, `assets/dictionary-en.${ext}`)),
      );
    }
    const input = `${words.join("\n")}\n`;
    const runs = [];
    for (let run = 0; run < 5; run++) {
      const began = performance.now();
      execFileSync("hunspell", ["-d", join(work, "en"), "-l"], { input });
      runs.push(performance.now() - began);
    }
    runs.sort((a, b) => a - b);
    console.log(
      `peer, native hunspell: loading the dictionary and checking the same 1,000 words ${runs[2].toFixed(1)} ms per run`,
    );
  } catch {
    console.log("peer, native hunspell: not installed (apt-get install hunspell)");
  } finally {
    if (work) rmSync(work, { recursive: true, force: true });
  }
}

const args = process.argv.slice(2);
if (args[0] === "--webkit") {
  const { startHeldWindow } = await import("../../host/tests/window_harness.mjs");
  const home = mkdtempSync(join(tmpdir(), "spelling-bench-home-"));
  const run = await startHeldWindow(resolve(args[1]), {
    HOME: home,
    XDG_DATA_HOME: join(home, "data"),
    XDG_CACHE_HOME: join(home, "cache"),
    XDG_CONFIG_HOME: join(home, "config"),
  });
  try {
    report("WebKitGTK", await run.page(measure));
  } finally {
    await run.crash();
    rmSync(home, { recursive: true, force: true });
  }
} else {
  const dist = resolve(
    args[0] ?? process.env.BREVANE_UI_DIST ?? fileURLToPath(new URL("../dist/", import.meta.url)),
  );
  const browser = await launchBenchChromium();
  try {
    const page = await browser.newPage();
    const origin = "http://bench.invalid";
    await page.route(`${origin}/**`, (route) => {
      const path = new URL(route.request().url()).pathname;
      return route.fulfill({ path: join(dist, path === "/" ? "index.html" : path) });
    });
    await page.goto(`${origin}/`);
    const figures = await page.evaluate(`(async () => { ${measure} })()`);
    report("Chromium", figures);
    nativePeer(dist, figures.words);
  } finally {
    await browser.close();
  }
}
