import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// Menus and popups opened near the bottom-right corner of a small window stay inside it.

const app = useServedApp();
const size = { width: 920, height: 640 };

/** A new script in a 920 by 640 window whose last line sits at the bottom of the view. */
async function openScript(): Promise<{ page: Page; close(): Promise<void> }> {
  const context = await app.browser.newContext({ viewport: size });
  const page = await context.newPage();
  await page.goto(app.url);
  await page.getByRole("button", { name: "New Screenplay" }).click();
  await page.locator(".ProseMirror").click();
  await page.keyboard.type("INT. HOUSE - DAY");
  await page.keyboard.press("Enter");
  // Each line's text arrives as one input, as from an input method: typing it key by key makes
  // the set-up slower than the test.
  for (let line = 0; line < 30; line += 1) {
    await page.keyboard.insertText(`Line ${line} of the action.`);
    await page.keyboard.press("Enter");
  }
  return { page, close: () => context.close() };
}

/** A context menu event at `at` on `target`; (0, 0) is what the keyboard's menu key sends. */
async function contextMenuAt(target: Locator, at: { x: number; y: number }): Promise<void> {
  await target.evaluate((element, at) => {
    const init = { bubbles: true, cancelable: true, clientX: at.x, clientY: at.y, button: 2 };
    element.dispatchEvent(new MouseEvent("contextmenu", init));
  }, at);
}

const cases: [string, (page: Page) => Promise<Locator>][] = [
  [
    "the spelling menu, grown by its suggestions",
    async (page) => {
      await page.keyboard.type("Teh cat");
      await expect
        .poll(() => page.locator(".tovikcheck-error").allTextContents(), { timeout: 20_000 })
        .toEqual(["Teh"]);
      // Opened from the keyboard (no pointer position) with the caret in the word on the last line.
      // The menu closes when the window loses the focus or scrolls; one closed so by something
      // the test did not do, or showing no suggestions for the word, is opened again until its
      // suggestions have come. A failure says what the menu showed last.
      const menu = page.getByRole("menu", { name: "TovikCheck: Teh" });
      const suggestion = menu.getByRole("menuitem", { name: "The", exact: true });
      let shown = "no menu";
      try {
        await expect
          .poll(
            async () => {
              shown = (await menu.allTextContents())[0] ?? "no menu";
              if (shown === "no menu" || shown.includes("No suggestions")) {
                await page.keyboard.press("Home");
                await contextMenuAt(page.locator(".ProseMirror"), { x: 0, y: 0 });
              }
              return suggestion.isVisible();
            },
            { timeout: 20_000 },
          )
          .toBe(true);
      } catch (error) {
        throw new Error(`The spelling menu showed: ${shown}`, { cause: error });
      }
      return menu;
    },
  ],
  [
    "the element popup",
    async (page) => {
      await page.keyboard.press("Enter");
      const popup = page.getByRole("listbox", { name: "Screenplay elements" });
      await popup.waitFor();
      return popup;
    },
  ],
  [
    "the suggestions for a character",
    async (page) => {
      for (const name of ["BOB", "BEA"]) {
        await page.keyboard.type(name);
        await page.keyboard.press("Control+Alt+3");
        await page.keyboard.press("Enter");
        await page.keyboard.type("Hello.");
        await page.keyboard.press("Enter");
      }
      await page.keyboard.press("Enter");
      await page.keyboard.press("c");
      await page.keyboard.type("B");
      const list = page.getByRole("listbox", { name: /suggestions$/ });
      await list.waitFor();
      return list;
    },
  ],
];

describe("menus and popups in a 920 by 640 window", () => {
  it.each(cases)("keep %s inside the window", async (_name, openIt) => {
    const { page, close } = await openScript();
    const box = (await (await openIt(page)).boundingBox())!;
    expect(box.x).toBeGreaterThanOrEqual(0);
    expect(box.y).toBeGreaterThanOrEqual(0);
    expect(box.x + box.width).toBeLessThanOrEqual(size.width);
    expect(box.y + box.height).toBeLessThanOrEqual(size.height);
    await close();
  });
});
