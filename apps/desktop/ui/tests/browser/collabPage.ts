// Builds tests/browser/collab/collab.html, a page that drives the co-writing transport on its
// own, with the project's Vite configuration into a temporary folder that serveDirectory serves.

import { mkdtemp, rename, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import type { BuiltPage } from "./harness";

const uiRoot = fileURLToPath(new URL("../../", import.meta.url));
const pageRoot = fileURLToPath(new URL("./collab/", import.meta.url));

/** Builds the page; the caller removes it when done. */
export async function buildCollabPage(): Promise<BuiltPage> {
  const dir = await mkdtemp(join(tmpdir(), "brevane-collab-"));
  await build({
    configFile: join(uiRoot, "vite.config.ts"),
    root: pageRoot,
    logLevel: "warn",
    build: {
      outDir: dir,
      emptyOutDir: true,
      rolldownOptions: { input: join(pageRoot, "collab.html") },
    },
  });
  await rename(join(dir, "collab.html"), join(dir, "index.html"));
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}
