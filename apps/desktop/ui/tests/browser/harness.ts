// Shared set-up for browser tests: serve the built dist/ from a local static server and drive
// Debian's Chromium through playwright-core. No browser is ever downloaded.

import { existsSync } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { createServer, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, type Browser, type Page } from "playwright-core";
import { afterAll, beforeAll } from "vitest";

/** The built page, produced by `npm run build`; BREVANE_UI_DIST names another build folder. */
export const distDir =
  process.env.BREVANE_UI_DIST ?? fileURLToPath(new URL("../../dist/", import.meta.url));

/** Debian's Chromium; playwright-core drives it over its debugging protocol. */
export const chromiumPath = "/usr/bin/chromium";

/**
 * The desktop program's content security policy without its native-only sources (the IPC
 * origin and the signaling service). Served with the page so that an inline script or an eval
 * in the build fails here as it would in the desktop window.
 */
export const contentSecurityPolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self' data:",
  "connect-src 'self'",
  "frame-src 'self' blob:",
  "object-src 'self' blob:",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");

const contentTypes: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".wasm": "application/wasm",
  ".gz": "application/gzip",
  ".aff": "text/plain; charset=utf-8",
  ".dic": "text/plain; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
  ".woff2": "font/woff2",
};

/** A running static server; `url` ends with "/". */
export interface StaticServer {
  url: string;
  close(): Promise<void>;
}

/**
 * Serves `root` on 127.0.0.1 at a random port. "/" answers index.html. Any other path that
 * names no file below `root` answers 404, so a missing asset shows up as a failed request
 * (Chromium silently drops a style sheet that arrives as HTML, so an index.html fallback would
 * hide it). The browser's own favicon probe gets an empty answer while the page declares no icon.
 */
export async function serveDirectory(root: string = distDir): Promise<StaticServer> {
  const base = resolve(root);
  const page = join(base, "index.html");
  if (!existsSync(page)) throw new Error(`${page} is missing: run \`npm run build\` first`);
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? "/", "http://127.0.0.1").pathname;
    void fileFor(base, path === "/" ? "/index.html" : path).then((file) => {
      if (file) return send(file, response);
      response.writeHead(path === "/favicon.ico" ? 204 : 404).end();
    });
  });
  await new Promise<void>((done, fail) => {
    server.once("error", fail);
    server.listen(0, "127.0.0.1", done);
  });
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise<void>((done, fail) => {
        server.closeAllConnections();
        server.close((error) => (error ? fail(error) : done()));
      }),
  };
}

/** The file below `base` that `urlPath` names, or undefined. */
async function fileFor(base: string, urlPath: string): Promise<string | undefined> {
  let file: string;
  try {
    file = resolve(base, "." + decodeURIComponent(urlPath));
  } catch {
    return undefined; // a malformed percent escape
  }
  // resolve() has already folded "..", so anything outside the root is a traversal attempt.
  if (!file.startsWith(base + sep)) return undefined;
  const info = await stat(file).catch(() => undefined);
  return info?.isFile() ? file : undefined;
}

async function send(file: string, response: ServerResponse): Promise<void> {
  try {
    const body = await readFile(file);
    const type = contentTypes[extname(file).toLowerCase()] ?? "application/octet-stream";
    const headers: Record<string, string> = { "Content-Type": type, "Cache-Control": "no-store" };
    if (type.startsWith("text/html")) headers["Content-Security-Policy"] = contentSecurityPolicy;
    response.writeHead(200, headers).end(body);
  } catch (error) {
    response.writeHead(500, { "Content-Type": "text/plain; charset=utf-8" }).end(String(error));
  }
}

/** Starts headless Chromium; close it with `browser.close()`. */
export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: chromiumPath,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--no-first-run",
      "--disable-sync",
    ],
  });
}

/** A page together with every problem it reported: console errors, uncaught errors, failed loads. */
export interface WatchedPage {
  page: Page;
  errors: string[];
  close(): Promise<void>;
}

/**
 * Opens `url` in a fresh browser context. `initScript` runs before any page script, as the
 * desktop shell's injected bridge does.
 */
export async function openPage(
  browser: Browser,
  url: string,
  initScript?: string,
): Promise<WatchedPage> {
  const context = await browser.newContext();
  if (initScript !== undefined) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => errors.push(`uncaught: ${error.message}`));
  page.on("requestfailed", (request) => errors.push(`request failed: ${request.url()}`));
  page.on("response", (response) => {
    if (response.status() >= 400) errors.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.goto(url);
  return { page, errors, close: () => context.close() };
}

/** The built page served and a browser to open it in, for the tests of one file. */
export interface ServedApp {
  readonly browser: Browser;
  /** The served page's address, ending with "/". */
  readonly url: string;
  /** `openPage` on the served page. */
  open(initScript?: string): Promise<WatchedPage>;
}

/** A test page built into a folder of its own, removed after the file's tests. */
export interface BuiltPage {
  readonly dir: string;
  remove(): Promise<void>;
}

/**
 * Serves the built dist/ (or the page `build` makes) and starts Chromium before the file's
 * tests, and closes both after them. Call it at the top of a test file; the fields can be read
 * once the tests run.
 */
export function useServedApp(build?: () => Promise<BuiltPage>): ServedApp {
  let built: BuiltPage | undefined;
  let server: StaticServer | undefined;
  let browser: Browser | undefined;
  beforeAll(async () => {
    built = await build?.();
    server = await serveDirectory(built?.dir);
    browser = await launchChromium();
  }, 60_000);
  afterAll(async () => {
    await browser?.close();
    await server?.close();
    await built?.remove();
  });
  const started = () => {
    if (!server || !browser) throw new Error("useServedApp: read inside a test, after beforeAll");
    return { server, browser };
  };
  return {
    get browser() {
      return started().browser;
    },
    get url() {
      return started().server.url;
    },
    open: (initScript) => openPage(started().browser, started().server.url, initScript),
  };
}
