import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// Dialogs whose content changes with an option keep their box: a click aimed at a button after
// picking an option must land on that button, not outside the box (which would close it).

const app = useServedApp();

/** Runs the ribbon command `name` of `tab`, opening the folded group that holds it if need be. */
async function ribbonCommand(page: Page, tab: string, name: string) {
  await page.getByRole("tab", { name: tab }).click();
  const button = page.locator(".ribbon-panel").getByRole("button", { name, exact: true });
  if (await button.isVisible()) return button.click();
  for (const group of await page.locator(".ribbon-group-button").all()) {
    await group.click();
    const inMenu = page.locator(".ribbon-group-menu").getByRole("button", { name, exact: true });
    if (await inMenu.isVisible()) return inMenu.click();
    await page.keyboard.press("Escape");
  }
  throw new Error(`${tab}: no ${name} button`);
}

/** The dialog's box and its buttons' boxes, rounded to whole pixels. */
function layout(dialog: Locator) {
  return dialog.evaluate((box) => {
    const rect = (element: Element) => {
      const { left, top, width, height } = element.getBoundingClientRect();
      return [left, top, width, height].map(Math.round).join(",");
    };
    return {
      box: rect(box),
      buttons: [...box.querySelectorAll(".dialog-actions button, .dialog__close")].map(
        (button) => `${button.textContent || button.getAttribute("aria-label")}@${rect(button)}`,
      ),
    };
  });
}

/** Each dialog: how it opens and the options that change its content, picked in this order. */
const dialogs = [
  {
    name: "Export",
    open: (page: Page) => ribbonCommand(page, "File", "Export"),
    // Every format, then PDF again and each of its contents.
    options: [
      ".export-formats .export-tile",
      ".export-formats .export-tile >> nth=0",
      ".export-contents .export-tile",
    ],
  },
  {
    name: "Reports",
    open: (page: Page) => ribbonCommand(page, "Tools", "Scene report"),
    options: ["[role=tab]"],
  },
  {
    name: "Page Numbers",
    open: (page: Page) => ribbonCommand(page, "Document", "Page Numbers"),
    // Numbering on, each style and position, then the first page's switch.
    options: [
      ".page-setup__switch >> nth=0",
      ".page-setup__tile",
      ".page-setup__segment",
      ".page-setup__switch >> nth=1",
    ],
  },
  {
    name: "Story Structures",
    open: async (page: Page) => {
      await ribbonCommand(page, "View", "Beat Board");
      await page.locator(".board-toolbar").getByRole("button", { name: "Structure" }).click();
    },
    options: [".structures-dialog__list button"],
  },
];

describe("dialogs whose content changes with an option", () => {
  it.each([
    { width: 920, height: 640 },
    { width: 1440, height: 900 },
  ])("keep their width and their buttons in place at $width×$height", async (size) => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize(size);
    await page.getByRole("button", { name: /^Sample Scripts/ }).click();
    await page.getByRole("button", { name: "Open Sample" }).click();
    await page.locator('.ProseMirror [data-element-type="scene_heading"]').first().waitFor();
    for (const { name, open, options } of dialogs) {
      await open(page);
      const dialog = page.getByRole("dialog", { name });
      await dialog.waitFor();
      const before = await layout(dialog);
      for (const selector of options) {
        const count = await dialog.locator(selector).count();
        expect(count, `${name}: ${selector}`).toBeGreaterThan(0);
        for (let index = 0; index < count; index += 1) {
          const option = dialog.locator(selector).nth(index);
          await option.click();
          const label = (await option.textContent())?.trim();
          expect(await layout(dialog), `${name}: ${label}`).toEqual(before);
        }
      }
      await page.keyboard.press("Escape");
      await dialog.waitFor({ state: "detached" });
    }
    expect(errors).toEqual([]);
    await close();
  });
});
