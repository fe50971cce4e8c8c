// Builds tests/browser/board/board.html, the Beat Board view with a minimal host, with the
// project's own Vite configuration into a temporary folder that serveDirectory can serve.

import { mkdtemp, rename, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const uiRoot = fileURLToPath(new URL("../../", import.meta.url));
const boardRoot = fileURLToPath(new URL("./board/", import.meta.url));

/** A built board page: its folder (with index.html) and a function removing it. */
export interface BoardPage {
  dir: string;
  remove(): Promise<void>;
}

export async function buildBoardPage(): Promise<BoardPage> {
  const dir = await mkdtemp(join(tmpdir(), "brevane-board-"));
  await build({
    configFile: join(uiRoot, "vite.config.ts"),
    root: boardRoot,
    logLevel: "warn",
    build: {
      outDir: dir,
      emptyOutDir: true,
      rolldownOptions: { input: join(boardRoot, "board.html") },
    },
  });
  await rename(join(dir, "board.html"), join(dir, "index.html"));
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}
