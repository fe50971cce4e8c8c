import { mkdir, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Browser, Page } from "playwright-core";
import { build } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { attachSignaling } from "../../../../../services/signaling/src/server";
import {
  launchPeerChromium,
  startSignaling,
  type RunningSignaling,
} from "../support/loopbackPeers.mjs";
import { serveDirectory, type StaticServer } from "./harness";

// Two pages of the web build co-write through the signaling service on 127.0.0.1: the build is
// made here with the service's address, which only a test build may name. The pages talk to the
// service's port, which the served page's policy (connect-src 'self') would refuse, so their
// contexts bypass it. Screenshots go to BREVANE_SHOTS when it names a folder.

const uiRoot = fileURLToPath(new URL("../../", import.meta.url));
const shots = process.env.BREVANE_SHOTS;

let dir: string;
let site: StaticServer;
let browser: Browser;
let signaling: RunningSignaling;

beforeAll(async () => {
  signaling = await startSignaling(attachSignaling);
  dir = await mkdtemp(join(tmpdir(), "brevane-collab-app-"));
  const saved = { ...process.env };
  process.env.BREVANE_TEST_BUILD = "1";
  process.env.BREVANE_SIGNALING_ENDPOINT = signaling.endpoint;
  try {
    await build({
      configFile: join(uiRoot, "vite.config.ts"),
      root: uiRoot,
      logLevel: "warn",
      build: { outDir: dir, emptyOutDir: true },
    });
  } finally {
    process.env = saved;
  }
  site = await serveDirectory(dir);
  browser = await launchPeerChromium();
}, 180_000);

afterAll(async () => {
  await browser?.close();
  await signaling?.close();
  await site?.close();
  if (dir) await rm(dir, { recursive: true, force: true });
});

async function openApp(): Promise<Page> {
  const context = await browser.newContext({
    bypassCSP: true,
    viewport: { width: 1280, height: 800 },
  });
  const page = await context.newPage();
  await page.goto(site.url);
  return page;
}

/** The script's text without the collaborators' caret flags. */
const editorText = (page: Page) =>
  page.evaluate(() => {
    const copy = document.querySelector(".ProseMirror")!.cloneNode(true) as HTMLElement;
    for (const caret of copy.querySelectorAll(".bv-remote-caret")) caret.remove();
    return copy.textContent;
  });

async function waitForText(page: Page, text: string) {
  await page.waitForFunction(
    (wanted) => document.querySelector(".ProseMirror")?.textContent?.includes(wanted) === true,
    text,
    { timeout: 30_000 },
  );
}

async function shot(page: Page, name: string) {
  if (!shots) return;
  await mkdir(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name) });
}

describe("co-writing between two pages of the web build", () => {
  it("starts, lets in, types both ways, shares the title page and ends", async () => {
    const a = await openApp();
    const b = await openApp();

    await a.getByRole("button", { name: "New Screenplay" }).click();
    await a.locator(".ProseMirror").first().click();
    await a.keyboard.type("INT. KITCHEN - NIGHT");
    await a.getByRole("tab", { name: "Tools" }).click();
    await a.getByRole("button", { name: "Collaborate" }).click();
    // The typed scene heading is unsaved, but sharing keeps it: no Save changes? question.
    await a.getByPlaceholder("Your name").fill("Hana");
    expect(await a.getByRole("button", { name: "Don't Save" }).count()).toBe(0);
    await a.getByRole("button", { name: "Start Session" }).click();
    const code = await a.locator(".collab-code__value").innerText({ timeout: 30_000 });
    expect(code).toMatch(/^BV-[0-9A-Z]{4}-[0-9A-Z]{4}$/);
    await shot(a, "collab-host-panel.png");
    await a.getByRole("button", { name: "Back to Writing" }).click();

    await b.getByRole("button", { name: "Join a Session" }).click();
    await b.getByPlaceholder("Your name").fill("<img src=x onerror=alert(1)>");
    await b.getByLabel("Session code").fill(code.slice(3));
    await b.getByRole("button", { name: "Join", exact: true }).click();

    const popup = a.getByRole("alertdialog", { name: "Someone wants to join your session" });
    await popup.waitFor({ timeout: 30_000 });
    await popup.getByRole("button", { name: "Let In" }).click({ timeout: 30_000 });
    await waitForText(b, "INT. KITCHEN - NIGHT");
    expect(await b.title()).toContain("Untitled Screenplay (live session)");

    await b.keyboard.press("Escape");
    await b.locator(".ProseMirror").first().click();
    await b.keyboard.press("Control+End");
    await b.keyboard.press("Enter");
    await b.keyboard.type("Ana waits.");
    await waitForText(a, "Ana waits.");
    await a.locator(".ProseMirror").first().click();
    await a.keyboard.press("Control+End");
    await a.keyboard.type(" Hana too.");
    await waitForText(b, "Hana too.");
    expect(await editorText(a)).toBe(await editorText(b));

    // Each side draws the other's caret, the guest's name as text.
    await a.waitForSelector(".bv-remote-caret", { timeout: 30_000 });
    await b.waitForSelector(".bv-remote-caret", { timeout: 30_000 });
    expect(await a.locator(".bv-remote-caret__name").innerText()).toBe(
      "<img src=x onerror=alert(1)>",
    );
    expect(await a.locator(".ProseMirror img").count()).toBe(0);
    await a.locator(".bv-remote-caret__name").hover();
    await shot(a, "collab-two-carets.png");

    // A title-page change travels as a document patch, outside the editor's steps.
    const titleField = "The screenplay title, in capitals";
    for (const page of [a, b]) {
      await page.getByRole("tab", { name: "Home" }).click();
      await page.getByRole("button", { name: "Title Page" }).click();
    }
    await a.getByLabel(titleField).fill("THE LONG RAIN");
    await b.waitForFunction(
      (label) =>
        document.querySelector<HTMLTextAreaElement>(`textarea[aria-label="${label}"]`)?.value ===
        "THE LONG RAIN",
      titleField,
      { timeout: 30_000 },
    );

    await a.getByRole("button", { name: "Live session with <img src=x onerror=alert(1)>" }).click();
    await a.getByRole("button", { name: "End Session" }).click();
    await b.getByText("The host ended the session.").first().waitFor({ timeout: 30_000 });
  }, 120_000);
});
