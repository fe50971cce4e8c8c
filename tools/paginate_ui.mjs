#!/usr/bin/env node
// The user interface's paginator outside the editor, the twin of `brevane-dev paginate`: its
// pagination dump of a screenplay file, a line-by-line comparison with the native dump (what the
// agreement test runs), and its timing in Node and in headless Chromium (what `make bench` runs).
//
//   node tools/paginate_ui.mjs dump FILE.brevane            print the dump (same form as
//                                                          `brevane-dev paginate`)
//   node tools/paginate_ui.mjs compare FILE.brevane DUMP    exit 1 at the first line that differs
//                                                          from a native dump
//   node --expose-gc bench/paginate_ui.mjs bench FILE.brevane [RUNS]
//                                                          median time of `paginateScript`
//
// The TypeScript sources are bundled with the UI's own Vite into a temporary folder, so this
// runs with the UI's node_modules and nothing else. Chromium is Debian's, driven by
// playwright-core; nothing is downloaded.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { isDeepStrictEqual } from "node:util";

const uiDir = resolve(
  dirname(fileURLToPath(import.meta.url)),
  "../apps/desktop/ui",
);
const requireFromUi = createRequire(join(uiDir, "package.json"));
const importFromUi = async (name) =>
  import(pathToFileURL(requireFromUi.resolve(name)).href);

const chromiumArgs = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--no-first-run",
];

/** Bundles src/pagination into `dir` as an ES module and as a browser script. */
async function bundle(dir) {
  const { build } = await importFromUi("vite");
  for (const format of ["es", "iife"]) {
    await build({
      configFile: false,
      root: uiDir,
      logLevel: "silent",
      build: {
        outDir: dir,
        emptyOutDir: false,
        minify: false,
        lib: {
          entry: join(uiDir, "src/pagination/index.ts"),
          name: "BrevanePagination",
          formats: [format],
          fileName: () =>
            format === "es" ? "pagination.mjs" : "pagination.iife.js",
        },
      },
    });
  }
  return {
    module: await import(pathToFileURL(join(dir, "pagination.mjs")).href),
    script: readFileSync(join(dir, "pagination.iife.js"), "utf8"),
  };
}

/** The dump as text, laid out like the native one: one line of text per page line. */
function dumpText(dump) {
  const pages = dump.pages.map((page) => {
    const lines = page.lines
      .map((line) => `\n    ${JSON.stringify(line)}`)
      .join(",");
    return `  {"label": ${JSON.stringify(page.label)}, "lines": [${lines}]}`;
  });
  return `{"rows_per_page": ${dump.rows_per_page}, "pages": [\n${pages.join(",\n")}\n]}\n`;
}

function firstDifference(native, ui) {
  if (native.rows_per_page !== ui.rows_per_page) {
    return `rows per page: native ${native.rows_per_page}, ui ${ui.rows_per_page}`;
  }
  const count = Math.max(native.pages.length, ui.pages.length);
  for (let p = 0; p < count; p += 1) {
    const a = native.pages[p];
    const b = ui.pages[p];
    if (!a || !b) return `page ${p + 1}: only ${a ? "native" : "ui"} has it`;
    if (a.label !== b.label)
      return `page ${p + 1}: label native ${a.label}, ui ${b.label}`;
    const lines = Math.max(a.lines.length, b.lines.length);
    for (let i = 0; i < lines; i += 1) {
      if (!isDeepStrictEqual(a.lines[i], b.lines[i])) {
        return `page ${p + 1} line ${i + 1}:\n  native ${JSON.stringify(a.lines[i])}\n  ui     ${JSON.stringify(b.lines[i])}`;
      }
    }
  }
  return null;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function timeRuns(paginate, input, runs) {
  const args = [
    input.elements,
    input.pageSize,
    input.options,
    input.elementFormats,
  ];
  for (let i = 0; i < 20; i += 1) paginate(...args);
  const times = [];
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    paginate(...args);
    times.push(performance.now() - start);
  }
  return times;
}

async function benchNode(module, input, runs) {
  const times = timeRuns(module.paginateScript, input, runs);
  const result = module.paginateScript(
    input.elements,
    input.pageSize,
    input.options,
    input.elementFormats,
  );
  let heap = null;
  if (typeof globalThis.gc === "function") {
    // Heap growth over one run with nothing collected in between (young-generation collections
    // during the run make this a lower bound), and the heap ten kept results hold, per result.
    const args = [
      input.elements,
      input.pageSize,
      input.options,
      input.elementFormats,
    ];
    globalThis.gc();
    const before = process.memoryUsage().heapUsed;
    module.paginateScript(...args);
    const allocated = process.memoryUsage().heapUsed - before;
    globalThis.gc();
    const base = process.memoryUsage().heapUsed;
    const kept = Array.from({ length: 10 }, () =>
      module.paginateScript(...args),
    );
    globalThis.gc();
    const retained = (process.memoryUsage().heapUsed - base) / kept.length;
    heap = { allocated, retained };
  }
  return { times, pages: result.pageCount, heap };
}

async function benchChromium(script, input, runs) {
  const playwright = await importFromUi("playwright-core");
  const { chromium } = playwright.chromium ? playwright : playwright.default;
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: chromiumArgs,
  });
  try {
    const page = await browser.newPage();
    await page.addScriptTag({ content: script });
    const times = await page.evaluate(
      ({ input, runs }) => {
        const paginate = globalThis.BrevanePagination.paginateScript;
        const args = [
          input.elements,
          input.pageSize,
          input.options,
          input.elementFormats,
        ];
        for (let i = 0; i < 20; i += 1) paginate(...args);
        const out = [];
        for (let i = 0; i < runs; i += 1) {
          const start = performance.now();
          paginate(...args);
          out.push(performance.now() - start);
        }
        globalThis.__input = args;
        return out;
      },
      { input, runs },
    );
    const session = await page.context().newCDPSession(page);
    await session.send("HeapProfiler.collectGarbage");
    const before = (await session.send("Runtime.getHeapUsage")).usedSize;
    await page.evaluate(() => {
      const paginate = globalThis.BrevanePagination.paginateScript;
      globalThis.__kept = Array.from({ length: 10 }, () =>
        paginate(...globalThis.__input),
      );
    });
    await session.send("HeapProfiler.collectGarbage");
    const retained =
      ((await session.send("Runtime.getHeapUsage")).usedSize - before) / 10;
    return { times, retained, version: browser.version() };
  } finally {
    await browser.close();
  }
}

const format = (ms) => `${ms.toFixed(3)} ms`;
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

async function main() {
  const [command, file, extra] = process.argv.slice(2);
  if (!["dump", "compare", "bench"].includes(command) || !file) {
    console.error(
      "usage: paginate_ui.mjs dump|compare|bench FILE.brevane [DUMP|RUNS]",
    );
    process.exit(2);
  }
  const dir = mkdtempSync(join(tmpdir(), "brevane-pagination-"));
  try {
    const { module, script } = await bundle(dir);
    const document = JSON.parse(readFileSync(file, "utf8"));
    const input = module.paginationInputOf(document);
    if (command === "dump") {
      process.stdout.write(dumpText(module.paginationDump(input)));
      return;
    }
    if (command === "compare") {
      if (!extra) throw new Error("compare needs the native dump file");
      const difference = firstDifference(
        JSON.parse(readFileSync(extra, "utf8")),
        module.paginationDump(input),
      );
      if (difference) {
        console.error(difference);
        process.exitCode = 1;
      } else {
        console.log("native and ui paginations agree");
      }
      return;
    }
    const runs = Number(extra ?? 200);
    const node = await benchNode(module, input, runs);
    console.log(
      `elements: ${input.elements.length}, pages: ${node.pages}, runs: ${runs}`,
    );
    console.log(
      `node ${process.version}: median ${format(median(node.times))}, min ${format(Math.min(...node.times))}`,
    );
    if (node.heap) {
      console.log(
        `  heap: ${kib(node.heap.allocated)} allocated by one run, ${kib(node.heap.retained)} kept by its result`,
      );
    } else {
      console.log("  (run with node --expose-gc for heap figures)");
    }
    const browser = await benchChromium(script, input, runs);
    console.log(
      `chromium ${browser.version}: median ${format(median(browser.times))}, min ${format(Math.min(...browser.times))}`,
    );
    console.log(`  heap: ${kib(browser.retained)} kept by one result`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
