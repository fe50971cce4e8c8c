import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { fakeHostScript, pilotSource } from "./fakeHost";

// The frame's texts a writer reads after a failed open: the one message the native side gives
// for a file that holds no screenplay, whole in the status bar at the window sizes writers use.

const app = useServedApp();

const fountain = "/w/The Lighthouse Keeper, second draft from another program.fountain";
const notScreenplay =
  "The Lighthouse Keeper, second draft from another program.fountain is not a Brevane " +
  "screenplay. Brevane opens .brevane files; FDX files come in through Import.";

// The desktop bridge, faked: the open dialog answers the paths queued in window.chosen; Pilot
// reads as a screenplay, any other file fails as the native side fails a file that is none.
const fakeDesktopHost = fakeHostScript(
  `
  "plugin:dialog|open": () => window.chosen.shift(),
  read_document: (args) => {
    if (args.path.endsWith(".brevane")) return ${pilotSource("INT. HOUSE - DAY")};
    throw args.path.split("/").pop() + ${JSON.stringify(notScreenplay.slice(notScreenplay.indexOf(" is not")))};
  },
`,
  `window.chosen = ["/w/Pilot.brevane", ${JSON.stringify(fountain)}];`,
);

/** Whether every line of the status message lies inside the status bar, and the bar in the window. */
function messageWhole(page: Page) {
  return page.locator(".status-message").evaluate((message) => {
    const bar = message.closest(".status-bar")!.getBoundingClientRect();
    const text = document.createRange();
    text.selectNodeContents(message);
    const inside = [...text.getClientRects()].every(
      (line) =>
        line.left >= bar.left - 0.5 &&
        line.right <= bar.right + 0.5 &&
        line.top >= bar.top - 0.5 &&
        line.bottom <= bar.bottom + 0.5,
    );
    return {
      inside,
      notCut:
        message.scrollWidth <= message.clientWidth && message.scrollHeight <= message.clientHeight,
      barInWindow: bar.bottom <= innerHeight + 0.5,
    };
  });
}

describe("a file that holds no screenplay", () => {
  it.each([
    [1440, 900],
    [920, 640],
  ])("is named by one whole message at %i×%i, and the open script stays", async (width, height) => {
    const { page, errors, close } = await app.open(fakeDesktopHost);
    await page.setViewportSize({ width, height });
    await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
    await page.keyboard.press("Control+o");
    await page.waitForFunction(() => document.title === "Pilot — Brevane");
    const script = await page.locator(".ProseMirror").innerText();

    await page.keyboard.press("Control+o");
    const status = page.locator(".status-message");
    await expect.poll(() => status.textContent()).toBe(notScreenplay);
    expect(await page.locator(".ProseMirror").innerText()).toBe(script);
    expect(await page.title()).toBe("Pilot — Brevane");
    expect(await messageWhole(page)).toEqual({ inside: true, notCut: true, barInWindow: true });
    expect(errors).toEqual([]);
    await close();
  });
});
