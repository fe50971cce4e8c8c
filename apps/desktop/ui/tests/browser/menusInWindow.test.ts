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

/** The editor's context menu asked for as the keyboard asks for it: with no pointer position. */
const keyboardContextMenu = (page: Page) =>
  page.locator(".ProseMirror").evaluate((editor) => {
    const init = { bubbles: true, cancelable: true, clientX: 0, clientY: 0, button: 2 };
    editor.dispatchEvent(new MouseEvent("contextmenu", init));
  });

const cases: [string, (page: Page) => Promise<Locator>][] = [
  [
    "the spelling menu, grown by its suggestions",
    async (page) => {
      await page.keyboard.type("Teh cat");
      const underline = page.locator(".tovikcheck-error");
      await expect.poll(() => underline.allTextContents()).toEqual(["Teh"]);
      // Opened first from the keyboard (no pointer position) with the caret in the word on the
      // last line, at the bottom of the view. The menu closes when the window loses the focus or
      // scrolls; one closed so by something the test did not do, or showing no suggestions for
      // the word, is opened again by a right-click on the word, which does not depend on where
      // the caret is or whether the editor has the focus back. A failure lists what it showed.
      await page.keyboard.press("Home");
      await keyboardContextMenu(page);
      const menu = page.getByRole("menu", { name: "TovikCheck: Teh" });
      const suggestion = menu.getByRole("menuitem", { name: "The", exact: true });
      const shown: string[] = [];
      try {
        await expect
          .poll(async () => {
            const text = (await menu.allTextContents())[0] ?? "no menu";
            if (shown.at(-1) !== text) shown.push(text);
            if (text === "no menu" || text.includes("No suggestions")) {
              if (text !== "no menu") await page.keyboard.press("Escape");
              const box = (await underline.boundingBox())!;
              await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, {
                button: "right",
              });
            }
            return suggestion.isVisible();
          })
          .toBe(true);
      } catch (error) {
        throw new Error(`The spelling menu showed, in turn: ${shown.join(" | ")}`, {
          cause: error,
        });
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

/** Opens the spelling menu on the last line ("Then the cat"); answers that line's top. */
type Opening = (page: Page) => Promise<number>;

const lineTopOfCat = (page: Page) =>
  page.locator(".ProseMirror").evaluate((view) => {
    const text = [...view.querySelectorAll("[data-screenplay-element]")].at(-1)!.lastChild as Text;
    const range = document.createRange();
    range.setStart(text, text.data.length - 3);
    range.setEnd(text, text.data.length);
    return range.getBoundingClientRect().top;
  });

const openings: [string, Opening][] = [
  [
    "from the keyboard (no pointer position), the caret after the word",
    async (page) => {
      await page.locator(".ProseMirror").focus();
      await page.keyboard.press("End");
      await keyboardContextMenu(page);
      return lineTopOfCat(page);
    },
  ],
  [
    "by a right-click at the start of that line",
    async (page) => {
      const top = await lineTopOfCat(page);
      const box = (await page
        .locator(".ProseMirror > [data-screenplay-element]")
        .last()
        .boundingBox())!;
      await page.mouse.click(box.x + 8, top + 4, { button: "right" });
      return top;
    },
  ],
];

describe("the spelling menu opened on the last line at the bottom of the window", () => {
  it.each(openings)("%s stands above that line, leaving it in sight", async (_name, open) => {
    const { page, close } = await openScript();
    await page.keyboard.type("Then the cat");
    const menu = page.getByRole("menu", { name: "TovikCheck" });
    // A menu closed before it is looked at (the window lost the focus, say) is opened again.
    let lineTop = Number.NaN;
    await expect
      .poll(async () => {
        if ((await menu.count()) === 0) lineTop = await open(page);
        const box = await menu.boundingBox();
        return box !== null && box.y + box.height <= lineTop + 0.5;
      })
      .toBe(true);
    expect(lineTop).toBeGreaterThan(size.height / 2);
    await close();
  });
});
