import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { attachSignaling } from "../../../../../services/signaling/src/server";
import {
  launchPeerChromium,
  startSignaling,
  type RunningSignaling,
} from "../support/loopbackPeers.mjs";
import { buildCollabPage } from "./collabPage";
import { serveDirectory, type StaticServer } from "./harness";
import type { BuiltPage } from "./harness";

// Two pages in headless Chromium meet through the signaling service on 127.0.0.1 and open a
// real peer link. The pages talk to the service's port, which the served page's security policy
// (connect-src 'self') would refuse, so their contexts bypass it.

interface CollabWindow {
  collab: {
    state: { code: string | null; open: boolean; closes: string[]; errors: unknown[] };
    host(endpoint: string): Promise<string>;
    guest(endpoint: string, code: string): void;
    sendSample(length: number): void;
    samples(length: number): boolean[] | null;
  };
}

let page: BuiltPage;
let site: StaticServer;
let browser: Browser;
let signaling: RunningSignaling;
let endpoint: string;

beforeAll(async () => {
  page = await buildCollabPage();
  site = await serveDirectory(page.dir);
  signaling = await startSignaling(attachSignaling);
  endpoint = signaling.endpoint;
  browser = await launchPeerChromium();
}, 60_000);

afterAll(async () => {
  await browser?.close();
  await signaling?.close();
  await site?.close();
  await page?.remove();
});

async function openCollabPage(): Promise<Page> {
  const context = await browser.newContext({ bypassCSP: true });
  const opened = await context.newPage();
  await opened.goto(site.url);
  await opened.waitForFunction(() => "collab" in window);
  return opened;
}

describe("co-writing transport in Chromium", () => {
  it("opens a peer link through the service and delivers a 3,000,000-character message once", async () => {
    const host = await openCollabPage();
    const guest = await openCollabPage();
    const code = await host.evaluate(
      (address) => (window as unknown as CollabWindow).collab.host(address),
      endpoint,
    );
    expect(code).toMatch(/^BV-[0-9A-Z]{4}-[0-9A-Z]{4}$/);
    await guest.evaluate(
      ([address, joined]) => (window as unknown as CollabWindow).collab.guest(address!, joined!),
      [endpoint, code],
    );
    const opened = () => (window as unknown as CollabWindow).collab.state.open;
    await host.waitForFunction(opened, undefined, { timeout: 30_000 });
    await guest.waitForFunction(opened, undefined, { timeout: 30_000 });

    const length = 3_000_000;
    await host.evaluate((n) => (window as unknown as CollabWindow).collab.sendSample(n), length);
    await guest.waitForFunction(
      (n) => (window as unknown as CollabWindow).collab.samples(n) !== null,
      length,
      { timeout: 30_000 },
    );
    // The channel is ordered: once the message sent after the sample is in, so is every chunk
    // sent before it.
    expect(
      await guest.evaluate((n) => (window as unknown as CollabWindow).collab.samples(n), length),
    ).toEqual([true]);
    const state = (p: Page) => p.evaluate(() => (window as unknown as CollabWindow).collab.state);
    expect((await state(host)).closes).toEqual([]);
    expect((await state(guest)).errors).toEqual([]);
  });
});
