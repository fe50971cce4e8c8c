import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// What follows the caret outside the editor, in the built frame: the ribbon's element picker and
// the Navigator's current scene. The Navigator follows the caret only while it shows, so one
// opened after a move must still start on the caret's scene.

const app = useServedApp();

describe("the caret's followers in the frame", () => {
  it("start from where the caret is when they appear, and follow its moves", async () => {
    const { page, errors, close } = await app.open();
    await page.getByRole("button", { name: /^Sample Scripts/ }).click();
    await page.getByRole("button", { name: "Open Sample" }).click();
    const headings = page.locator('.ProseMirror [data-element-type="scene_heading"]');
    await headings.nth(2).waitFor();
    const picker = page.getByRole("combobox", { name: "Active screenplay element type" });
    const currentScene = () =>
      page.evaluate(() =>
        [...document.querySelectorAll(".navigator-scene")].findIndex((scene) =>
          scene.classList.contains("is-current"),
        ),
      );

    await headings.nth(2).click();
    await expect.poll(() => picker.inputValue()).toBe("scene_heading");
    await page.getByRole("button", { name: "Navigator", exact: true }).click();
    await expect.poll(currentScene).toBe(2);

    await headings.first().click();
    await expect.poll(currentScene).toBe(0);
    await page.locator('.ProseMirror [data-element-type="action"]').first().click();
    await expect.poll(() => picker.inputValue()).toBe("action");
    expect(errors).toEqual([]);
    await close();
  });
});
