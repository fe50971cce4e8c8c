#!/usr/bin/env node
// Both halves rebuild every issued version of the production sample alike. The user interface's
// copy of each issued version (documentAtIssue with the archive up to that issue) is saved by the
// native writer, which validates it (its own archive must rebuild, its passes must exist) and
// leaves out every value at its default; its script parts then equal the native rebuild of the
// same issue in the original file, compared as values.
//
//   node issue_rebuild_twins.mjs BREVANE-DEV

import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { isDeepStrictEqual } from "node:util";

const dev = process.argv[2];
if (!dev) {
  console.error("usage: issue_rebuild_twins.mjs BREVANE-DEV");
  process.exit(2);
}
const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "../../apps/desktop/ui");
const requireFromUi = createRequire(join(uiDir, "package.json"));
const dir = mkdtempSync(join(tmpdir(), "brevane-issues-"));
let failures = 0;
let passes = 0;
const check = (name, ok, detail = "") => {
  if (ok) passes += 1;
  else {
    console.log(`FAIL ${name}${detail ? `: ${detail}` : ""}`);
    failures += 1;
  }
};

// The script parts an issue fixes, as the native writer wrote them.
const scriptParts = (document) => {
  const { elements, title_page, settings } = document.project;
  return { elements, title_page, settings };
};

// The first differing path of two JSON values, to say where the halves part.
function firstDifference(a, b, path = "") {
  if (isDeepStrictEqual(a, b)) return null;
  if (a && b && typeof a === "object" && typeof b === "object") {
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
      const found = firstDifference(a[key], b[key], `${path}/${key}`);
      if (found) return found;
    }
  }
  return `${path || "/"}: ${JSON.stringify(a)?.slice(0, 120)} vs ${JSON.stringify(b)?.slice(0, 120)}`;
}

try {
  const { build } = await import(pathToFileURL(requireFromUi.resolve("vite")).href);
  for (const [entry, name] of [
    ["src/library/samples/sampleScripts.ts", "samples.mjs"],
    ["src/setup/revisions/issueArchive.ts", "issues.mjs"],
  ]) {
    await build({
      configFile: false,
      root: uiDir,
      logLevel: "silent",
      build: {
        outDir: dir,
        emptyOutDir: false,
        minify: false,
        lib: { entry: join(uiDir, entry), formats: ["es"], fileName: () => name },
      },
    });
  }
  const { listSampleScripts, documentFromSample } = await import(
    pathToFileURL(join(dir, "samples.mjs")).href
  );
  const { issuedVersionCopy } = await import(pathToFileURL(join(dir, "issues.mjs")).href);
  const sample = listSampleScripts().find((entry) => entry.key === "production");
  const document = documentFromSample(sample, "en");
  const file = join(dir, "production.brevane");
  writeFileSync(file, JSON.stringify(document, null, 2));
  const native = execFileSync(dev, ["issued", file], { encoding: "utf8" })
    .trim()
    .split("\n")
    .map((line) => JSON.parse(line));
  const issues = document.project.issues ?? [];
  check(
    "native-versions",
    issues.length >= 2 && native.length === issues.length,
    `${issues.length} issues (at least 2 expected), ${native.length} native versions`,
  );

  issues.forEach((issue, index) => {
    const name = `issue-${index + 1}`;
    const copy = issuedVersionCopy(document, issue.id);
    if (!copy) return check(name, false, "the user interface does not rebuild it");
    const copyFile = join(dir, `${name}.brevane`);
    writeFileSync(copyFile, JSON.stringify(copy, null, 2));
    let saved;
    try {
      saved = JSON.parse(
        execFileSync(dev, ["roundtrip", copyFile], { encoding: "utf8", stdio: "pipe" }),
      );
    } catch (error) {
      return check(name, false, `saving the copy fails: ${String(error.stderr).trim()}`);
    }
    check(`${name}-own-archive`, saved.project.issues?.length === index + 1);
    const ui = scriptParts(saved);
    const expected = native[index] ? scriptParts(native[index]) : null;
    check(name, isDeepStrictEqual(ui, expected), firstDifference(ui, expected));
  });
} finally {
  rmSync(dir, { recursive: true, force: true });
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
