import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// The Beat Board inside the whole application: the outline editor under the board, and the
// board's handle driven by the ribbon and by the script view's scenes panel.

const app = useServedApp();

/** A new screenplay with two scenes, its Beat Board open. */
async function openBoard() {
  const opened = await app.open();
  const { page } = opened;
  await page.getByRole("button", { name: "New Screenplay" }).click();
  await page.locator(".ProseMirror").click();
  await page.keyboard.type("INT. HOUSE - DAY");
  await page.keyboard.press("Enter");
  await page.keyboard.type("Emma waits by the door.");
  // Enter on the empty line offers the element menu; S makes it a scene heading.
  await page.keyboard.press("Enter");
  await page.keyboard.press("Enter");
  await page.keyboard.press("s");
  await page.keyboard.type("EXT. STREET - NIGHT");
  const scenes = page.getByRole("navigation", { name: "Screenplay scenes" });
  await scenes.getByRole("button", { name: "02 EXT. STREET - NIGHT" }).waitFor();
  await page.getByRole("tab", { name: "View" }).click();
  await page.getByRole("button", { name: "Beat Board" }).click();
  await page.getByRole("application").waitFor();
  return opened;
}

/** Types beats from a double-click at (x, y) of the canvas, going on with Tab. */
async function typeBeats(page: Page, x: number, y: number, titles: string[]) {
  const box = (await page.getByRole("application").boundingBox())!;
  await page.mouse.dblclick(box.x + x, box.y + y);
  for (const [i, title] of titles.entries()) {
    await page.keyboard.type(title);
    await page.keyboard.press(i === titles.length - 1 ? "Enter" : "Tab");
  }
  await page.getByRole("group", { name: `Beat: ${titles.at(-1)}` }).waitFor();
}

/** Drags the beat's card by its title to the middle of `target`, holding it there once. */
async function dragBeat(page: Page, title: string, target: { x: number; y: number }) {
  const card = (await page.getByRole("group", { name: `Beat: ${title}` }).boundingBox())!;
  await page.mouse.move(card.x + 30, card.y + 20);
  await page.mouse.down();
  await page.mouse.move(card.x + 60, card.y + 40, { steps: 3 });
  await page.mouse.move(target.x, target.y, { steps: 8 });
}

const selectedBeats = (page: Page) =>
  page
    .locator("[data-item-kind='beat']:has(> [aria-pressed='true'])")
    .evaluateAll((cards) => cards.map((card) => card.getAttribute("aria-label")));
const statusText = (page: Page) => page.locator(".status-message").textContent();

describe("the outline under the Beat Board", () => {
  it("puts a dropped beat on the lane with a page goal, shown on its card and in its details", async () => {
    const { page, errors, close } = await openBoard();
    const lane = page.locator(".board-outline [data-outline-level='1']");
    await lane.waitFor();
    expect(
      await page.getByRole("button", { name: "Outline", exact: true }).getAttribute("aria-pressed"),
    ).toBe("true");
    await typeBeats(page, 130, 60, ["Opening"]);

    const box = (await lane.boundingBox())!;
    await dragBeat(page, "Opening", { x: box.x + 40, y: box.y + box.height / 2 });
    // While the beat is over the lane, the lane shows where it would land.
    await expect.poll(() => page.locator(".outline-lanes__drop").textContent()).toBe("Opening");
    await page.mouse.up();

    // A one-page script gives the shortest default span, one page, from the page under the pointer.
    await expect.poll(() => statusText(page)).toMatch(/^Put the beat on Outline 1: /);
    const put =
      /^Put the beat on Outline 1: (p\. (\d+) · 1 p\.) Drag its ends to change its page goal\.$/;
    const [, span, from] = put.exec((await statusText(page))!)!;
    expect(await page.locator(".outline-lanes__drop").count()).toBe(0);
    expect(await lane.locator(".outline-bar").getAttribute("aria-label")).toMatch(/^Opening, /);
    // The card keeps its place on the board and carries the goal; the details panel plans it.
    const card = page.getByRole("group", { name: "Beat: Opening" });
    expect(await card.getByRole("button", { name: "Opening" }).getAttribute("aria-pressed")).toBe(
      "true",
    );
    expect(await card.locator(".beat-card__goal").textContent()).toBe(span);
    const details = page.getByRole("complementary", { name: "Beat details" });
    expect(await details.getByLabel("From page").inputValue()).toBe(from);
    expect(await details.getByRole("button", { name: "Take off the outline" }).count()).toBe(1);

    // Hidden, the outline stops taking drops; the choice is remembered.
    await page.getByRole("button", { name: "Outline", exact: true }).click();
    expect(await page.locator(".board-outline").count()).toBe(0);
    expect(
      await page.evaluate(() => JSON.parse(localStorage.getItem("brevane.navigator-prefs")!)),
    ).toMatchObject({ boardBar: false });
    expect(errors).toEqual([]);
    await close();
  });
});

describe("the board's handle", () => {
  it("selects every beat from the ribbon and shows a scene's beats asked for by the scenes panel", async () => {
    const { page, errors, close } = await openBoard();
    await typeBeats(page, 130, 60, ["First", "Second", "Third"]);
    // A click on empty space clears the selection; the ribbon's Select All selects every beat.
    const box = (await page.getByRole("application").boundingBox())!;
    await page.mouse.click(box.x + 40, box.y + box.height - 40);
    expect(await selectedBeats(page)).toEqual([]);
    await page.getByRole("tab", { name: "Edit" }).click();
    await page.getByRole("button", { name: "Select All", exact: true }).click();
    await expect
      .poll(() => selectedBeats(page))
      .toEqual(["Beat: First", "Beat: Second", "Beat: Third"]);

    // "Second" linked to the second scene by dropping it on the board's scenes list.
    const entry = (await page.locator("[data-scene-drop]").nth(1).boundingBox())!;
    await page.mouse.click(box.x + 40, box.y + box.height - 40);
    await dragBeat(page, "Second", { x: entry.x + 30, y: entry.y + entry.height / 2 });
    await page.mouse.up();
    await expect.poll(() => statusText(page)).toBe("Linked the beat to 2. EXT. STREET - NIGHT.");

    // From the script, the scenes panel asks the board for that scene's beats.
    await page.locator(".board-toolbar").getByRole("button", { name: "Script" }).click();
    const scenes = page.getByRole("navigation", { name: "Screenplay scenes" });
    await scenes.getByRole("button", { name: "Show 1 linked beats on the Beat Board" }).click();
    await page.getByRole("application").waitFor();
    await expect.poll(() => selectedBeats(page)).toEqual(["Beat: Second"]);
    expect(errors).toEqual([]);
    await close();
  });
});
