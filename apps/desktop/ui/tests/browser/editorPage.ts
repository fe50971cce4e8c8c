// Builds tests/browser/editor/editor.html, a page that mounts the script editor on its own, with
// the project's own Vite configuration into a temporary folder that serveDirectory can serve.

import { mkdtemp, rename, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { build } from "vite";
import type { ServedApp } from "./harness";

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

/** An editor page opened on a document, the errors it reports, and how to close it. */
export interface OpenedEditor {
  page: Page;
  errors: string[];
  close(): Promise<void>;
}

/**
 * The served editor page of `app` opened on `document` (a whole .brevane envelope) at `#hash`
 * ("pages" shows the page view), in a context of its own; the caller waits for what it needs.
 */
export async function openEditorDocument(
  app: ServedApp,
  document: unknown,
  { hash = "pages", viewport = { width: 1100, height: 800 } } = {},
): Promise<OpenedEditor> {
  const context = await app.browser.newContext({ viewport });
  await context.addInitScript((doc) => {
    (window as unknown as { __editorDocument: unknown }).__editorDocument = doc;
  }, document);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(`${app.url}#${hash}`);
  return { page, errors, close: () => context.close() };
}
