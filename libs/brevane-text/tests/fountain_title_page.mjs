// Exports title pages whose values run over several lines as Fountain
// through brevane-invoke and has an outside Fountain parser (the UI's dev
// dependency fountain-js) read them back: every line of every value must
// stay in its title-page key, and the script must start with its first
// scene heading.
//
// usage: node fountain_title_page.mjs BREVANE-INVOKE OUT-DIR
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(
  join(here, "../../../apps/desktop/ui/package.json"),
);
const { Fountain } = require("fountain-js");

const [invoke, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });

const cases = [
  {
    id: "two-line title, three-line contact with a blank line",
    titlePage: {
      title: "The Long\nNight",
      contact: "Ann Lee\n\n12 High Street\r\nLeeds",
    },
    keys: {
      title: ["The Long", "Night"],
      contact: ["Ann Lee", "12 High Street", "Leeds"],
    },
  },
  {
    id: "credit, authors and source over several lines",
    titlePage: {
      title: "Pilot",
      credit: "written\nby",
      authors: ["Ann Lee\n(as A. L.)", "Ben Ash"],
      source: "Based on\nthe novel",
      date: "May 1",
    },
    keys: {
      title: ["Pilot"],
      credit: ["written", "by"],
      authors: ["Ann Lee", "(as A. L.)", "Ben Ash"],
      source: ["Based on", "the novel"],
      draft_date: ["May 1"],
    },
  },
];

const document = (titlePage) => ({
  format: "Brevane",
  format_version: 1,
  project: {
    id: "00000000-0000-4000-8000-0000000000aa",
    metadata: { title: "T", author: "", contact: "", notes: "" },
    title_page: titlePage,
    settings: { page_size: "letter" },
    elements: [
      {
        id: "00000000-0000-4000-8000-000000000001",
        type: "scene_heading",
        text: "INT. HALL - NIGHT",
      },
      {
        id: "00000000-0000-4000-8000-000000000002",
        type: "action",
        text: "Rain.",
      },
    ],
  },
});

const failed = new Set();
const fail = (id, detail) => {
  failed.add(id);
  console.log(`FAIL ${id}: ${detail}`);
};

cases.forEach((c, n) => {
  const out = join(outDir, `title-${n}.fountain`);
  const script = join(outDir, `title-${n}.calls`);
  const args = {
    path: out,
    format: "fountain",
    document: document(c.titlePage),
  };
  writeFileSync(script, `export_text ${JSON.stringify(args)}\n`);
  const run = spawnSync(invoke, ["--script", script], { encoding: "utf8" });
  if (run.status !== 0) return fail(c.id, `export: ${run.stderr || run.error}`);
  const { tokens } = new Fountain().parse(readFileSync(out, "utf8"), true);
  const titles = Object.fromEntries(
    tokens.filter((t) => t.is_title).map((t) => [t.type, t.text.split("\n")]),
  );
  const want = JSON.stringify(c.keys);
  if (JSON.stringify(titles) !== want)
    fail(c.id, `title page ${JSON.stringify(titles)}, want ${want}`);
  const first = tokens.find((t) => !t.is_title);
  if (first?.type !== "scene_heading" || first.text !== "INT. HALL - NIGHT") {
    fail(c.id, `script starts with ${JSON.stringify(first)}`);
  }
});
console.log(
  `${cases.length - failed.size} of ${cases.length} title pages read back whole`,
);
process.exit(failed.size ? 1 : 0);
