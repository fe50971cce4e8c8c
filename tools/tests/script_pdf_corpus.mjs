// Every document of the pagination corpus exported to PDF through
// brevane-invoke: each page of `pdftotext -layout` must hold exactly the
// page's label (printed as the page number) and the text of its lines, row
// by row, as the expected pagination dump beside the document says, every
// character included (those the screenplay face lacks come from a fallback
// face). Spacing
// is normalised: runs of blanks count as one, and lines sharing a row (dual
// dialogue) are joined in order of x.
//
// usage: node script_pdf_corpus.mjs INVOKE WORK-FOLDER FILE.brevane...
import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync, writeFileSync, existsSync } from "node:fs";
import { basename, join } from "node:path";

const [invoke, work, ...files] = process.argv.slice(2);
const squeeze = (text) => text.replace(/\s+/g, " ").trim();
const onePixelPng =
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
let failures = 0;

for (const file of files) {
  const name = basename(file, ".brevane");
  const document = JSON.parse(readFileSync(file, "utf8"));
  const settings = (document.project.settings ??= {});
  // Only the pagination's lines and the page label reach the page.
  settings.page_numbers = true;
  settings.scene_number_display = { left: false, right: false };
  delete settings.header;
  delete settings.footer;
  // The corpus names pictures it does not store; a 1-pixel picture under
  // each id makes the document valid without changing its pages.
  const images = (document.project.images ??= []);
  for (const element of document.project.elements ?? []) {
    const id = element.image?.id;
    if (id && !images.some((image) => image.id === id)) {
      images.push({ id, media_type: "image/png", data: onePixelPng, pixel_width: 1, pixel_height: 1 });
    }
  }
  const pdf = join(work, `${name}.pdf`);
  const script = join(work, `${name}.calls`);
  const options = { content: "script" };
  writeFileSync(
    script,
    `export_pdf ${JSON.stringify({ path: pdf, document, options })}\n` +
      `pdf_replaced_characters ${JSON.stringify({ document, options })}\n`,
  );
  const call = spawnSync(invoke, ["--script", script], { encoding: "utf8" });
  const expected = JSON.parse(readFileSync(file.replace(/\.brevane$/, ".expected.json"), "utf8"));
  if ((document.project.elements ?? []).length === 0) {
    if (!call.stderr.includes("screenplay must contain at least one element")) {
      console.log(`FAIL ${name}: an empty script must be refused, got ${call.stdout}${call.stderr}`);
      failures++;
    }
    continue;
  }
  if (call.status !== 0 || !existsSync(pdf)) {
    console.log(`FAIL ${name}: export failed: ${call.stdout}${call.stderr}`);
    failures++;
    continue;
  }
  // Every character has an installed face: none is drawn as a box.
  const replaced = JSON.parse(call.stdout.trim().split("\n").pop());
  if (replaced !== "") {
    console.log(`FAIL ${name}: drawn as boxes: ${JSON.stringify(replaced)}`);
    failures++;
  }
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  const pages = text.split("\f").slice(0, -1);
  if (pages.length !== expected.pages.length) {
    console.log(`FAIL ${name}: ${pages.length} pages, expected ${expected.pages.length}`);
    failures++;
    continue;
  }
  expected.pages.forEach((page, index) => {
    const rows = new Map();
    for (const line of page.lines) {
      if (!line.text) continue;
      if (!rows.has(line.row)) rows.set(line.row, []);
      rows.get(line.row).push(line);
    }
    const want = [`${page.label}.`];
    for (const row of [...rows.keys()].sort((a, b) => a - b)) {
      const texts = rows.get(row).sort((a, b) => a.x - b.x).map((line) => squeeze(line.text));
      const joined = squeeze(texts.join(" "));
      if (joined) want.push(joined);
    }
    const got = pages[index].split("\n").map(squeeze).filter(Boolean);
    if (JSON.stringify(got) !== JSON.stringify(want)) {
      const at = want.findIndex((line, i) => got[i] !== line);
      console.log(`FAIL ${name} page ${index + 1}, line ${at + 1}:`);
      console.log(`  got:      ${JSON.stringify(got[at])}`);
      console.log(`  expected: ${JSON.stringify(want[at])}`);
      failures++;
    }
  });
}
console.log(`${files.length} corpus documents compared, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
