// Builds tests/browser/help/help.html with the project's own Vite configuration into a temporary
// folder that serveDirectory can serve as its index; the benchmark builds it the same way.

import { mkdtemp, rename, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import type { BuiltPage } from "./harness";

const uiRoot = fileURLToPath(new URL("../../", import.meta.url));
const helpRoot = fileURLToPath(new URL("./help/", import.meta.url));

/** Builds help/help.html; the caller removes it when done. */
export async function buildHelpPage(): Promise<BuiltPage> {
  const dir = await mkdtemp(join(tmpdir(), "brevane-help-"));
  await build({
    configFile: join(uiRoot, "vite.config.ts"),
    root: helpRoot,
    logLevel: "warn",
    build: {
      outDir: dir,
      emptyOutDir: true,
      rolldownOptions: { input: join(helpRoot, "help.html") },
    },
  });
  await rename(join(dir, "help.html"), join(dir, "index.html"));
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}
