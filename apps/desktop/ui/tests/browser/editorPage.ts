// Builds tests/browser/editor/editor.html, a page that mounts the script editor on its own, with
// the project's own Vite configuration into a temporary folder that serveDirectory can serve.

import { mkdtemp, rename, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const uiRoot = fileURLToPath(new URL("../../", import.meta.url));

/** A built editor page: its folder (with index.html) and a function removing it. */
export interface EditorPage {
  dir: string;
  remove(): Promise<void>;
}

/**
 * Builds the editor page; the caller removes it when done. `name` picks another page folder of
 * the same shape (tests/browser/<name>/<name>.html).
 */
export async function buildEditorPage(name = "editor"): Promise<EditorPage> {
  const pageRoot = fileURLToPath(new URL(`./${name}/`, import.meta.url));
  const dir = await mkdtemp(join(tmpdir(), "brevane-editor-"));
  await build({
    configFile: join(uiRoot, "vite.config.ts"),
    root: pageRoot,
    logLevel: "warn",
    build: {
      outDir: dir,
      emptyOutDir: true,
      rolldownOptions: { input: join(pageRoot, `${name}.html`) },
    },
  });
  // serveDirectory answers "/" with index.html.
  await rename(join(dir, `${name}.html`), join(dir, "index.html"));
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}
