#!/usr/bin/env node
// The user interface's title-page layout outside the view, the twin of `brevane-dev title-lines`.
//
//   node tools/title_page_ui.mjs variants DIR FILE.brevane   write FILE's document into DIR with
//                                                           a title page kept as written on A4
//                                                           paper
//   node tools/title_page_ui.mjs compare FILE.brevane NATIVE [FILE NATIVE…]
//                                                           exit 1 unless every line the view
//                                                           places stands where the native
//                                                           renderer drew it (same text, x, top)
//
// The TypeScript sources are bundled with the UI's own Vite into a temporary folder, so this
// runs with the UI's node_modules and nothing else.

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "../apps/desktop/ui");
const requireFromUi = createRequire(join(uiDir, "package.json"));

async function layoutModule(dir) {
  const { build } = await import(pathToFileURL(requireFromUi.resolve("vite")).href);
  await build({
    configFile: false,
    root: uiDir,
    logLevel: "silent",
    build: {
      outDir: dir,
      emptyOutDir: false,
      minify: false,
      lib: {
        entry: join(uiDir, "src/setup/titlePage/titleSheetLayout.ts"),
        formats: ["es"],
        fileName: () => "layout.mjs",
      },
    },
  });
  return import(pathToFileURL(join(dir, "layout.mjs")).href);
}

// A page kept line by line: indents, alignments, spacing, a wrapped line and a blank one.
const keptLines = [
  { text: "THE LONG WAY HOME", alignment: "center", space_before: 23 },
  { text: "Written by", alignment: "center", space_before: 2 },
  { text: "Jane Doe & John Roe", alignment: "center", space_before: 1 },
  { text: "", alignment: "center" },
  { text: "Based on the novel by an author whose name runs on past the edge of the line", alignment: "center", left_indent: 2.5, right_indent: 6 },
  { text: "jane@example.com", left_indent: 0, space_before: 20 },
  { text: "Revised Draft", alignment: "right", left_indent: 5, right_indent: 8.5 },
  { text: "Narrow", left_indent: 6.5, right_indent: 7.5 },
];

function variants(dir, file) {
  const document = JSON.parse(readFileSync(file, "utf8"));
  const name = basename(file, ".brevane");
  const kept = structuredClone(document);
  kept.project.settings = { ...kept.project.settings, page_size: "a4" };
  kept.project.title_page = { ...kept.project.title_page, as_written: keptLines };
  writeFileSync(join(dir, `${name}-kept-a4.brevane`), JSON.stringify(kept, null, 2));
  console.log(`${name}-kept-a4`);
}

function compare(layout, file, nativeFile) {
  const project = JSON.parse(readFileSync(file, "utf8")).project;
  const pageSize = project.settings?.page_size === "a4" ? "a4" : "letter";
  // A blank line keeps its row but draws nothing, so only lines with text are compared.
  const drawn = (lines) => lines.filter((line) => line.text !== "");
  const ui = drawn(layout.placedTitleLines(project.title_page, pageSize));
  const native = drawn(JSON.parse(readFileSync(nativeFile, "utf8")));
  const count = Math.max(ui.length, native.length);
  for (let i = 0; i < count; i += 1) {
    const a = native[i];
    const b = ui[i];
    const same =
      a && b && a.text === b.text && Math.abs(a.x - b.x) < 0.01 && Math.abs(a.top - b.top) < 0.01;
    if (!same) {
      console.error(`${basename(file)}: line ${i} differs\n  native: ${JSON.stringify(a)}\n  view:   ${JSON.stringify(b)}`);
      return false;
    }
  }
  console.log(`${basename(file)}: ${count} lines agree`);
  return true;
}

const [command, ...args] = process.argv.slice(2);
if (command === "variants" && args.length === 2) {
  variants(args[0], args[1]);
} else if (command === "compare" && args.length >= 2 && args.length % 2 === 0) {
  const dir = mkdtempSync(join(tmpdir(), "brevane-title-page-"));
  try {
    const layout = await layoutModule(dir);
    let agree = true;
    for (let i = 0; i < args.length; i += 2) agree = compare(layout, args[i], args[i + 1]) && agree;
    process.exitCode = agree ? 0 : 1;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
} else {
  console.error("usage: title_page_ui.mjs variants DIR FILE | compare FILE NATIVE [FILE NATIVE…]");
  process.exit(2);
}
