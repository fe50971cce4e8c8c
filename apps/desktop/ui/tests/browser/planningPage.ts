// Builds a page of tests/browser/planning (such as outline.html) with the project's own Vite
// configuration into a temporary folder that serveDirectory can serve as its index.

import { mkdtemp, rename, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import type { BuiltPage } from "./harness";

const uiRoot = fileURLToPath(new URL("../../", import.meta.url));
const planningRoot = fileURLToPath(new URL("./planning/", import.meta.url));

/** Builds planning/`name`.html; the caller removes it when done. */
export async function buildPlanningPage(name: string): Promise<BuiltPage> {
  const dir = await mkdtemp(join(tmpdir(), `brevane-${name}-`));
  await build({
    configFile: join(uiRoot, "vite.config.ts"),
    root: planningRoot,
    logLevel: "warn",
    build: {
      outDir: dir,
      emptyOutDir: true,
      rolldownOptions: { input: join(planningRoot, `${name}.html`) },
    },
  });
  await rename(join(dir, `${name}.html`), join(dir, "index.html"));
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}
