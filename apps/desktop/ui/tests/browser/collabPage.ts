// Builds tests/browser/collab/collab.html, a page that drives the co-writing transport on its
// own, with the project's Vite configuration into a temporary folder that serveDirectory serves.

import { mkdtemp, rename, rm } from "node:fs/promises";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, type Browser } from "playwright-core";
import { build } from "vite";
import { attachSignaling } from "../../../../../services/signaling/src/server";
import { chromiumPath, type BuiltPage } from "./harness";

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

/** The signaling service on a free loopback port: its ws:// address, and how to stop it. */
export interface RunningSignaling {
  endpoint: string;
  close(): Promise<void>;
}

export async function startSignaling(): Promise<RunningSignaling> {
  const server = createServer();
  const service = attachSignaling(server, { log: () => {} });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const port = (server.address() as AddressInfo).port;
  return {
    endpoint: `ws://127.0.0.1:${port}`,
    close: async () => {
      await service.close();
      await new Promise((done) => server.close(done));
    },
  };
}

/** Chromium for peer links between pages: host candidates as plain addresses, loopback allowed. */
export function launchPeerChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: chromiumPath,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--disable-features=WebRtcHideLocalIpsWithMdns",
      "--allow-loopback-in-peer-connection",
    ],
  });
}
