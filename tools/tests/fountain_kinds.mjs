// Exports screenplay files as Fountain and plain text through brevane-invoke
// and checks what a reader gets: the Fountain text, parsed by an outside
// Fountain parser (the UI's dev dependency fountain-js), must give the same
// sequence of element kinds the document has; both texts must be UTF-8
// without a byte-order mark, with "\n" line ends and a final "\n".
//
// usage: node fountain_kinds.mjs BREVANE-INVOKE OUT-DIR FILE.brevane...
// Files that fail validation are skipped (the pagination corpus holds a
// few). Prints one FAIL line per problem and the closing counts.
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { basename, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "../../apps/desktop/ui/package.json"));
const { Fountain } = require("fountain-js");

const [invoke, outDir, ...files] = process.argv.slice(2);
let passed = 0;
let failed = 0;
const check = (name, ok, detail = "") => {
  if (ok) passed += 1;
  else {
    failed += 1;
    console.log(`FAIL ${name}${detail ? `: ${detail}` : ""}`);
  }
};

const blank = (text) => !/\S/u.test(text ?? "");
const collapse = (text) => (text ?? "").split(/\s+/u).filter(Boolean).join(" ");
const speechParts = new Set(["dialogue", "parenthetical", "lyrics"]);
const centred = new Set([
  "new_act",
  "end_of_act",
  "centered",
  "script_title",
  "end_of_script",
]);

// The kinds a Fountain reader should find, from the document alone.
function expectedKinds(project) {
  const kinds = [];
  const title = project.title_page ?? {};
  if (!(title.as_written ?? []).length) {
    const key = (name, values) =>
      values.some((v) => !blank(v)) && kinds.push(`title:${name}`);
    const authors = title.authors ?? [];
    const hasText = [
      title.title,
      title.episode,
      title.source,
      title.contact,
      title.date,
      ...authors,
    ].some((v) => !blank(v));
    if (hasText) {
      key("title", [title.title, title.episode]);
      key("credit", [title.credit]);
      key(authors.length >= 2 ? "authors" : "author", authors);
      key("source", [title.source]);
      key("draft_date", [title.date]);
      key("contact", [title.contact]);
    }
  }
  const notes = new Map();
  for (const note of project.notes ?? []) {
    if (collapse(note.text))
      notes.set(
        note.anchor.to.element_id,
        (notes.get(note.anchor.to.element_id) ?? 0) + 1,
      );
  }
  const sections = new Map();
  for (const item of project.outline ?? []) {
    sections.set(item.element_id, [
      ...(sections.get(item.element_id) ?? []),
      item,
    ]);
  }
  let inSpeech = false;
  let written = false;
  let held = 0;
  let previous = null; // the last written element
  const flush = () => {
    if (held) kinds.push("note");
    held = 0;
  };
  for (const element of project.elements) {
    for (const item of sections.get(element.id) ?? []) {
      flush();
      kinds.push("section");
      if (collapse(item.summary)) kinds.push("synopsis");
      inSpeech = false;
    }
    if (blank(element.text) && !(element.character_extensions ?? []).length)
      continue;
    const continuation = speechParts.has(element.type) && inSpeech;
    if (!continuation) flush();
    if (written && (element.starts_new_page || element.type === "new_act"))
      kinds.push("page_break");
    written = true;
    if (continuation) {
      kinds.push(element.type);
    } else if (element.type === "scene_heading") {
      kinds.push("scene_heading");
      if (collapse(element.synopsis)) kinds.push("synopsis");
      held += notes.get(element.id) ?? 0;
      inSpeech = false;
    } else if (element.type === "character") {
      const second =
        element.dual_dialogue && previous && speechParts.has(previous.type);
      kinds.push(second ? "character^" : "character");
      held += notes.get(element.id) ?? 0;
      inSpeech = true;
    } else if (element.type === "transition") {
      kinds.push("transition");
      held += notes.get(element.id) ?? 0;
      inSpeech = false;
    } else if (centred.has(element.type)) {
      kinds.push("centered");
      inSpeech = false;
    } else {
      // A reader starts a new action paragraph after every blank line.
      const paragraphs = element.text
        .split(/\n[^\S\n]*(?=\n)/u)
        .filter((p) => !blank(p));
      for (let i = 0; i < paragraphs.length; i += 1) kinds.push("action");
      inSpeech = false;
    }
    previous = element;
  }
  flush();
  return merged(kinds);
}

// Readers join the dialogue lines of one speech; so does the comparison.
function merged(kinds) {
  return kinds.filter(
    (kind, i) => !(kind === "dialogue" && kinds[i - 1] === "dialogue"),
  );
}

function parsedKinds(text) {
  const { tokens } = new Fountain().parse(text, true);
  const kinds = [];
  let right = false;
  for (const token of tokens) {
    if (token.is_title) kinds.push(`title:${token.type}`);
    else if (token.type === "dialogue_begin") right = token.dual === "right";
    else if (token.type === "character")
      kinds.push(right ? "character^" : "character");
    else if (!/^(dual_)?dialogue_(begin|end)$|^spaces$/u.test(token.type))
      kinds.push(token.type);
  }
  return merged(kinds);
}

// Runs export_text through a command script: a feature-length document is
// too long for one command-line argument.
function exportText(document, path, format) {
  const script = join(outDir, "call.txt");
  const args = JSON.stringify({ path, format, document });
  writeFileSync(script, `export_text ${args}\n`);
  const run = spawnSync(invoke, ["--script", script], { encoding: "utf8" });
  return {
    ok: run.status === 0 && run.stdout.trim() === "null",
    message: (run.stderr || run.stdout || String(run.error)).trim(),
  };
}

function exportAs(name, document, format) {
  const out = join(outDir, `${name}.${format === "txt" ? "txt" : "fountain"}`);
  const run = exportText(document, out, format);
  check(`${name} ${format} answers null`, run.ok, run.message);
  if (!run.ok) return null;
  const bytes = readFileSync(out);
  const text = bytes.toString("utf8");
  check(
    `${name} ${format} is UTF-8 without BOM, LF only, final LF`,
    !(bytes[0] === 0xef && bytes[1] === 0xbb) &&
      !text.includes("\r") &&
      text.endsWith("\n") &&
      Buffer.from(text, "utf8").equals(bytes),
  );
  return text;
}

let skipped = 0;
for (const file of files) {
  const name = basename(file, ".brevane");
  const document = JSON.parse(readFileSync(file, "utf8"));
  // Some pagination samples break a validation rule; the command answers
  // an unknown format only after validation, so this tells them apart.
  const probe = exportText(document, join(outDir, "probe"), "none");
  if (probe.message !== 'unknown text format "none"') {
    skipped += 1;
    continue;
  }
  const fountain = exportAs(name, document, "fountain");
  if (fountain !== null) {
    const want = expectedKinds(document.project);
    const got = parsedKinds(fountain);
    const same = JSON.stringify(want) === JSON.stringify(got);
    let detail = "";
    if (!same) {
      const at = want.findIndex((kind, i) => kind !== got[i]);
      detail = `kinds differ at ${at}: expected ${want.slice(at, at + 4)} got ${got.slice(at, at + 4)}`;
    }
    check(`${name} parses into its element kinds`, same, detail);
  }
  const plain = exportAs(name, document, "txt");
  if (plain !== null) {
    check(`${name} txt has no trailing white space`, !/[^\S\n]\n/u.test(plain));
  }
}
console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed ? 1 : 0);
