import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { fakeHostScript } from "./fakeHost";

// Reordering scenes from the scenes panel and the index cards in the built frame, over a
// four-scene screenplay opened through a faked desktop bridge; the script's Undo takes a move back.

const app = useServedApp();

const headings = ["INT. ONE - DAY", "INT. TWO - DAY", "INT. THREE - DAY", "INT. FOUR - DAY"];
const fakeHost = fakeHostScript(
  `
  recovery_store: () => null,
  "plugin:dialog|open": () => "/w/Order.brevane",
  read_document: () => doc,
`,
  `
  const elements = ${JSON.stringify(headings)}.flatMap((text, i) => [
    { id: "h" + i, type: "scene_heading", text },
    { id: "a" + i, type: "action", text: "Scene " + (i + 1) + " happens." },
  ]);
  const doc = {
    format: "Brevane",
    format_version: 1,
    project: {
      id: "7d0f3c5e-9a43-4a8e-b2d6-0c2c39f1a002",
      metadata: { title: "Order", author: "", contact: "", notes: "" },
      title_page: { title: "", underline_title: true, credit: "Written by", authors: [],
        source: "", contact: "", date: "" },
      settings: { page_size: "letter", language: "en" },
      elements,
    },
  };`,
);

async function openScript() {
  const watched = await app.open(fakeHost);
  const { page } = watched;
  await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
  await page.keyboard.press("Control+o");
  await page.waitForFunction(() => document.title === "Order — Brevane");
  await page.locator(".scenes-panel__scene").first().waitFor();
  return watched;
}

/** The scene headings in the order the scenes panel lists them. */
const panelOrder = (page: Page) => page.locator(".scenes-panel__label").allTextContents();

/** Waits until the scenes panel lists `order`. */
async function untilPanel(page: Page, order: string[]) {
  await page.waitForFunction(
    (wanted) =>
      JSON.stringify(
        [...document.querySelectorAll(".scenes-panel__label")].map((e) => e.textContent),
      ) === JSON.stringify(wanted),
    order,
  );
}

/** Presses at `from`, moves to `to` in steps, and releases. */
async function drag(page: Page, from: { x: number; y: number }, to: { x: number; y: number }) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 12; i += 1) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
  }
  await page.mouse.up();
}

describe("reordering scenes in Chromium", () => {
  it("drags the first scenes-panel row below the last, and the script's Undo restores it", async () => {
    const { page, errors, close } = await openScript();
    expect(await panelOrder(page)).toEqual(headings);
    const rows = page.locator(".scenes-panel__scene");
    const first = (await rows.first().boundingBox())!;
    const last = (await rows.last().boundingBox())!;
    await drag(
      page,
      { x: first.x + 40, y: first.y + first.height / 2 },
      { x: first.x + 40, y: last.y + last.height + 6 },
    );
    await untilPanel(page, [...headings.slice(1), headings[0]!]);
    expect(await page.locator(".status-message").textContent()).toBe(
      "Moved scene 1 to position 4. Undo with Ctrl+Z.",
    );
    await page.locator(".ProseMirror").click();
    await page.keyboard.press("Control+z");
    await untilPanel(page, headings);
    expect(errors).toEqual([]);
    await close();
  });

  it("drags an index card in the grid to move its scene", async () => {
    const { page, errors, close } = await openScript();
    await page.getByRole("tab", { name: "View" }).click();
    await page.getByRole("button", { name: "Index Cards", exact: true }).click();
    const cards = page.getByRole("option", { name: /^Scene \d/ });
    await cards.first().waitFor();
    const first = (await cards.nth(0).boundingBox())!;
    const third = (await cards.nth(2).boundingBox())!;
    // Past the third card's middle: in front of the fourth scene.
    await drag(
      page,
      { x: first.x + 30, y: first.y + 60 },
      { x: third.x + third.width * 0.75, y: third.y + third.height / 2 },
    );
    await page.waitForFunction(
      () =>
        document.querySelector(".index-card .index-card__heading")?.textContent ===
        "INT. TWO - DAY",
    );
    expect(await page.locator(".index-card__heading").allTextContents()).toEqual([
      headings[1],
      headings[2],
      headings[0],
      headings[3],
    ]);
    expect(await page.locator(".status-message").textContent()).toBe(
      "Moved scene 1 to position 3. Undo with Ctrl+Z.",
    );
    expect(errors).toEqual([]);
    await close();
  });
});
