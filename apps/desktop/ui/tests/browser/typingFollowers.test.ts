import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// What shows the document around the editor follows the typing by itself: the status bar's
// counts, the Navigator's scene list, the scenes panel and the ribbon's scene list each take the
// typed text once the key has been painted, while the frame around them stays as it was.

const app = useServedApp();

describe("the views around the typing", () => {
  it("follow a typed heading and words: Navigator, scenes panel, ribbon and status bar", async () => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize({ width: 1920, height: 1080 });
    await page.getByRole("button", { name: /^Sample Scripts/ }).click();
    await page.getByRole("button", { name: "Open Sample" }).click();
    const headings = page.locator('.ProseMirror [data-element-type="scene_heading"]');
    await headings.nth(1).waitFor();
    await page.getByRole("button", { name: "Navigator", exact: true }).click();
    const navigatorScenes = page.locator(".navigator-scene");
    await navigatorScenes.nth(1).waitFor();
    const words = () =>
      page
        .locator(".status-bar .status-item")
        .first()
        .textContent()
        .then((text) => Number((text ?? "").replace(/[^0-9]/g, "")));
    const wordsBefore = await words();
    const panelRows = page.getByRole("navigation", { name: "Screenplay scenes" });
    const options = () =>
      page.getByRole("combobox", { name: "Go to scene" }).locator("option").allTextContents();

    // Clicked at the heading's right edge, so the caret is at its end even when a redraw (the
    // first spelling pass ends about now) puts the page's selection back from the editor's own.
    const box = await headings.nth(1).boundingBox();
    await headings.nth(1).click({ position: { x: box!.width - 2, y: box!.height / 2 } });
    await page.keyboard.press("End");
    await page.keyboard.type(" LATER ON");
    await expect.poll(() => navigatorScenes.nth(1).textContent()).toContain("LATER ON");
    await expect.poll(() => panelRows.nth(0).textContent()).toContain("LATER ON");
    await page.getByRole("tab", { name: "Edit" }).click();
    await expect.poll(options).toContainEqual(expect.stringMatching(/^2\. .*LATER ON$/));
    await expect.poll(words).toBe(wordsBefore + 2);
    expect(errors).toEqual([]);
    await close();
  });
});
