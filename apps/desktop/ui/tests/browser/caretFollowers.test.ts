import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// What follows the caret outside the editor, in the built frame: the ribbon's element picker and
// the Navigator's current scene. The Navigator follows the caret only while it shows, so one
// opened after a move must still start on the caret's scene.

const app = useServedApp();

/** The frame with the sample script open, its scene headings and the ribbon's element picker. */
async function openSample() {
  const opened = await app.open();
  const { page } = opened;
  // Wide enough for the element picker's group not to fold into its drop-down.
  await page.setViewportSize({ width: 1920, height: 1080 });
  await page.getByRole("button", { name: /^Sample Scripts/ }).click();
  await page.getByRole("button", { name: "Open Sample" }).click();
  const headings = page.locator('.ProseMirror [data-element-type="scene_heading"]');
  await headings.nth(2).waitFor();
  const picker = page.getByRole("combobox", { name: "Active screenplay element type" });
  return { ...opened, headings, picker };
}

describe("the caret's followers in the frame", () => {
  it("start from where the caret is when they appear, and follow its moves", async () => {
    const { page, errors, close, headings, picker } = await openSample();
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

  it("move without the frame reading the editor's whole text", async () => {
    // React reads the focused editable's selection before every commit by walking its text;
    // the editor keeps that walk off, so a ribbon update costs nothing per element.
    const { page, errors, close, headings, picker } = await openSample();
    await headings.nth(2).click();
    await expect.poll(() => picker.inputValue()).toBe("scene_heading");
    const texts = await page.evaluate(() => {
      const editor = document.querySelector(".ProseMirror")!;
      const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
      let count = 0;
      while (walker.nextNode()) count += 1;
      const read = Object.getOwnPropertyDescriptor(Node.prototype, "nodeValue")!;
      const counts = { reads: 0 };
      (window as { textReads?: typeof counts }).textReads = counts;
      Object.defineProperty(Node.prototype, "nodeValue", {
        ...read,
        get(this: Node) {
          if (this.nodeType === Node.TEXT_NODE && editor.contains(this)) counts.reads += 1;
          return read.get!.call(this);
        },
      });
      return count;
    });
    await page.locator('.ProseMirror [data-element-type="action"]').nth(3).click();
    await expect.poll(() => picker.inputValue()).toBe("action");
    const reads = await page.evaluate(
      () => (window as { textReads?: { reads: number } }).textReads!.reads,
    );
    expect(texts).toBeGreaterThan(40);
    expect(reads).toBeLessThan(texts / 5);
    expect(errors).toEqual([]);
    await close();
  });
});
