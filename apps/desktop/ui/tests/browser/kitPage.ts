// Builds tests/browser/kit/kit.html, a page that shows the shared components on their own, with
// the project's own Vite configuration (so the same style sheet and boot script) into a
// temporary folder that serveDirectory can serve.

import { mkdtemp, rename, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const uiRoot = fileURLToPath(new URL("../../", import.meta.url));
const kitRoot = fileURLToPath(new URL("./kit/", import.meta.url));

/** A built kit page: its folder (with index.html) and a function removing it. */
export interface KitPage {
  dir: string;
  remove(): Promise<void>;
}

/** Builds the kit page; the caller removes it when done. */
export async function buildKitPage(): Promise<KitPage> {
  const dir = await mkdtemp(join(tmpdir(), "brevane-kit-"));
  await build({
    configFile: join(uiRoot, "vite.config.ts"),
    root: kitRoot,
    logLevel: "warn",
    build: {
      outDir: dir,
      emptyOutDir: true,
      rolldownOptions: { input: join(kitRoot, "kit.html") },
    },
  });
  // serveDirectory answers "/" with index.html.
  await rename(join(dir, "kit.html"), join(dir, "index.html"));
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}
