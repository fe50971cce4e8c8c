// What the ribbon's browser tests share: the buttons they leave unclicked, and a script to work on.
import type { Page } from "playwright-core";

/** Buttons that leave the editor or wait on a system file chooser; they are checked, not clicked. */
export const notClicked = new Set(["Home", "New", "Open", "Import", "Image"]);

/** A new screenplay with a heading and an action line, the caret at the end. */
export async function newScript(page: Page) {
  await page.getByRole("button", { name: "New Screenplay" }).click();
  await page.locator(".ProseMirror").click();
  await page.keyboard.type("INT. HOUSE - DAY");
  await page.keyboard.press("Enter");
  await page.keyboard.type("Rain on the window.");
}
