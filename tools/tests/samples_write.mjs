#!/usr/bin/env node
// Writes every sample script as a screenplay file, the way opening one and saving it would:
// node samples_write.mjs OUT-DIR writes OUT-DIR/<key>.brevane for each sample.
//
// The samples' TypeScript is bundled with the UI's own Vite into a temporary folder, so this
// runs with the UI's node_modules and nothing else.

import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "../../apps/desktop/ui");
const requireFromUi = createRequire(join(uiDir, "package.json"));

const outDir = process.argv[2];
if (!outDir) {
  console.error("usage: samples_write.mjs OUT-DIR");
  process.exit(2);
}

const dir = mkdtempSync(join(tmpdir(), "brevane-samples-"));
try {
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
        entry: join(uiDir, "src/library/samples/sampleScripts.ts"),
        formats: ["es"],
        fileName: () => "samples.mjs",
      },
    },
  });
  const { listSampleScripts, documentFromSample } = await import(
    pathToFileURL(join(dir, "samples.mjs")).href
  );
  for (const entry of listSampleScripts()) {
    const document = documentFromSample(entry, "en");
    writeFileSync(join(outDir, `${entry.key}.brevane`), JSON.stringify(document, null, 2) + "\n");
    console.log(entry.key);
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
